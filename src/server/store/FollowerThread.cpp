/*
 * Polls the change log on a thread of its own and passes what it finds to a callback. Follow takes
 * and narrows the changes, HandOut sends them or leaves them in _waiting, and Done sends what has
 * gathered meanwhile or, if nothing has, clears _isTelling. _mutex guards _waiting and _isTelling,
 * which the polling thread shares with the caller of Done.
 */
#include "server/store/FollowerThread.h"

#include "server/Refusal.h"

namespace server {
namespace {

using namespace std::chrono_literals;

constexpr auto TrimInterval = 1s;
/// While the database cannot be reached.
constexpr auto PauseAfterFailure = 100ms;

}  // namespace

FollowerThread::FollowerThread(ChangeFeed feed, std::chrono::milliseconds interval,
                               std::chrono::milliseconds slowest, Narrow narrow, Heard heard)
    : _feed(std::move(feed)),
      _interval(interval),
      _slowest(std::max(slowest, interval)),
      _narrow(std::move(narrow)),
      _heard(std::move(heard)),
      _thread([this](const std::stop_token& stop) { Follow(stop); }) {}

void FollowerThread::Follow(const std::stop_token& stop) {
    auto trimAt = std::chrono::steady_clock::now() + TrimInterval;
    auto idle = _interval;
    while (!stop.stop_requested()) {
        auto pause = _interval;
        try {
            std::vector<Effects> taken = _feed.Take();
            if (_narrow && !taken.empty()) taken = _narrow(std::move(taken));
            if (taken.empty()) {
                // The exchange returns the old pause and stores the doubled one: from 5 ms with a
                // slowest of 30, the pauses run 5, 10, 20, 30, 30.
                pause = std::exchange(idle, std::min(idle * 2, _slowest));
            } else {
                idle = _interval;
                HandOut(std::move(taken));
            }
            if (std::chrono::steady_clock::now() >= trimAt) {
                trimAt += TrimInterval;
                _feed.Trim();
            }
        } catch (const std::exception& error) {
            LogError(error.what());
            pause = PauseAfterFailure;
        }
        std::this_thread::sleep_for(pause);
    }
}

void FollowerThread::HandOut(std::vector<Effects> taken) {
    std::unique_lock lock(_mutex);
    _waiting.insert(_waiting.end(), std::make_move_iterator(taken.begin()),
                    std::make_move_iterator(taken.end()));
    // Done will send what was just added.
    if (std::exchange(_isTelling, true)) return;
    std::vector<Effects> batch = std::exchange(_waiting, {});
    // Released first, since the callback may call Done, which locks the same mutex.
    lock.unlock();
    _heard(std::move(batch));
}

void FollowerThread::Done() {
    std::unique_lock lock(_mutex);
    if (_waiting.empty()) {
        _isTelling = false;
        return;
    }
    std::vector<Effects> batch = std::exchange(_waiting, {});
    lock.unlock();
    _heard(std::move(batch));
}

}  // namespace server
