#!/usr/bin/env bash
# Runs the release programs as a person would: the server alone, a whole match on it, and the real window.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bin
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $1" >&2
  tail -n 20 "$work"/*.log >&2
  exit 1
}

echo "Playing a match against the release server"
$bin/pelvar-server --listen 127.0.0.1:0 --data-dir "$work/server" >"$work/server.log" 2>&1 &
for _ in $(seq 300); do
  address=$(grep -om1 'http://[0-9.:]*' "$work/server.log") && break
  sleep 0.1
done
timeout 300 $bin/pelvar-drive --server "$address" --seed 1 >"$work/answers.log" 2>"$work/drive.log" <<COMMANDS ||
run tests/flows/bot-match.drive
autoplay
until ResultsContinue
shot $work/results.png
COMMANDS
  fail "the match did not reach its results"
# A player without friends has nobody to notify, which the game logs as an error.
if grep '^error' "$work/drive.log" | grep -v 'NotifyFriends Friend list not found'; then fail "the match logged errors"; fi
$bin/pelvar-server audit --data-dir "$work/server" || fail "the audit found a difference"

echo "Opening the real window"
# Escape at the sign-in panel opens the quit popup, whose back lock shows in the log: the window takes input.
xvfb-run -a bash -c '
  "$0" --data-dir "$1/window" >"$1/window.log" 2>&1 &
  window=$(timeout 60 xdotool search --sync --onlyvisible --name Pelvar) || exit 1
  xdotool windowfocus "$window"
  for _ in $(seq 60); do
    xdotool key Escape
    sleep 1
    if grep -q "TextMessagePopUp BackLocker++" "$1/window.log"; then
      kill $! && wait $!
      exit
    fi
  done
  kill $!
  exit 1' $bin/pelvar "$work" || fail "the window did not reach the sign-in scene, answer a key and close"

if env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 $bin/pelvar --data-dir "$work/none" 2>"$work/no-display.log"; then
  fail "the game reported success without a display"
fi
grep -qi 'display' "$work/no-display.log" || fail "without a display there was no clear message"

echo "Running every benchmark once, small"
# Only whether each finishes is judged: the figures of so short a run mean nothing. Those on PostgreSQL make
# their databases in the throwaway cluster.
if ! scripts/with-postgres $bin/pelvar-bench --quick >"$work/bench.log" 2>&1; then
  grep -E '^FAILED: | failed: ' "$work/bench.log" >&2 || true
  fail "a benchmark did not finish"
fi
echo "The release programs work"
