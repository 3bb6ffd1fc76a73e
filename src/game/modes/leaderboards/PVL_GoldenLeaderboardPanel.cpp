/*
 * Reads the golden leaders once from Init, keeps them sorted newest first and builds their rows a
 * few per frame. The read's answer also tells the leaderboards tab whether to show its golden
 * button. Rows are built when the panel is enabled, or when the answer arrives while it is already
 * open, so either order works. Each build first stops the previous one and returns its rows to the
 * pools.
 */
#include "game/modes/leaderboards/PVL_GoldenLeaderboardPanel.h"

#include <algorithm>

#include "game/account/PelvarPlayer.h"
#include "game/modes/leaderboards/PVL_LeaderboardPanel.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "hosted/Backend.h"
#include "protocol/tree/Boards.h"

namespace Pelvar {
namespace {

constexpr int EntriesPerFrame = 3;
// One less than EntriesRead, since the newest entry has a card of its own and takes no pooled row.
constexpr int MostRows = 24;
constexpr float GlowDegreesPerFrame = -0.25f;
constexpr HvDebugLogger DebugLogger{};

// The fields are stored under numbered children. A missing or unreadable one becomes an empty
// string or a default time, so a damaged row does not stop the rest.
GoldenLeaderBoardEntry ToGoldenEntry(const hosted::Snapshot& row) {
    return {.UserId = row.Child("0").As<std::string>().value_or(""),
            .Timestamp = row.Child("1").As<JDateTime>().value_or(JDateTime{}),
            .DisplayName = row.Child("2").As<std::string>().value_or(""),
            .AvatarUrl = row.Child("3").As<std::string>().value_or("")};
}

}  // namespace

REGISTER_COMPONENT(PVL_GoldenLeaderboardPanel);

void PVL_GoldenLeaderboardPanel::Init() {
    if (std::exchange(_initialized, true)) return;
    _goldenLeaderBoardEntryPool = {"modes/golden-row", 10, EntriesParent.Get()};
    // Each pool may grow to 24, because either kind of row could make up the whole list when one
    // player won many weeks.
    _goldenLeaderBoardEntryPool.MaxPooledObjects = MostRows;
    _goldenLeaderBoardLocalEntryPool = {"modes/golden-own-row", 1, EntriesParent.Get()};
    _goldenLeaderBoardLocalEntryPool.MaxPooledObjects = MostRows;
    FetchGoldenLeaderBoard();
}

void PVL_GoldenLeaderboardPanel::FetchGoldenLeaderBoard() {
    const auto onRead = [this](const hosted::Result<hosted::Snapshot>& read) {
        const std::string prefix = "[FetchGoldenLeaderboards]::GoldenLeaderEntries : ";
        if (!read) return DebugLogger.LogError(prefix + "Request is faulted.");
        if (!read.Value.Exists()) return DebugLogger.Log(prefix + "No data found.");
        GoldenLeaderEntries.clear();
        for (const hosted::Snapshot& row : read.Value.Children())
            GoldenLeaderEntries.push_back(ToGoldenEntry(row));
        // The query yields the latest 25 by child "1", the timestamp, but the panel needs the
        // newest at index 0. Entries with equal times keep the order they were read in.
        std::ranges::stable_sort(GoldenLeaderEntries, std::ranges::greater{},
                                 &GoldenLeaderBoardEntry::Timestamp);
        if (const auto tabs = PVL_LevelOneParent::Instance(); tabs && tabs->LeaderboardPanel)
            tabs->LeaderboardPanel->ShowGoldenButton(!GoldenLeaderEntries.empty());
        // A closed panel only keeps the data; OnEnable builds from it later.
        if (IsActiveAndEnabled()) GenerateLeaderBoard(GoldenLeaderEntries);
    };
    hosted::Backend::Instance().Database.Get(
        PVL_LeaderboardPanel::GetLeaderboardRoot() + "/" + protocol::tree::boards::GoldenLeaders,
        {.OrderByChild = "1", .LimitToLast = EntriesRead}, Guard(onRead));
}

void PVL_GoldenLeaderboardPanel::OnEnable() {
    PVL_LevelTwoPanel::OnEnable();
    GenerateLeaderBoard(GoldenLeaderEntries);
}

void PVL_GoldenLeaderboardPanel::Update() {
    GlowRectTransform->SetLocalRotation(GlowRectTransform->LocalRotation() + GlowDegreesPerFrame);
}

void PVL_GoldenLeaderboardPanel::LeaderBoardReset() {
    // Stopped before the pools are reset, or a build still under way would go on adding rows to
    // the emptied list.
    _building.Stop();
    _goldenLeaderBoardEntryPool.ResetAllPooledObjects();
    _goldenLeaderBoardLocalEntryPool.ResetAllPooledObjects();
}

void PVL_GoldenLeaderboardPanel::GenerateLeaderBoard(std::vector<GoldenLeaderBoardEntry> entries) {
    // OnEnable can run before Init, when there are no pools to take rows from.
    if (!_initialized) return;
    LeaderBoardReset();
    ThisWeekEntry->SetActive(!entries.empty());
    _building = StartStep(Build(std::move(entries)));
}

// Takes the list by value, so the coroutine keeps its own entries if a new read clears
// GoldenLeaderEntries between frames.
Step PVL_GoldenLeaderboardPanel::Build(std::vector<GoldenLeaderBoardEntry> entries) {
    const std::size_t count = std::min<std::size_t>(entries.size(), MostRows + 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Also waits before the first row. Rows 0 to 2 come in the first frame, 3 to 5 in the
        // next; 25 entries take nine frames.
        if (i % EntriesPerFrame == 0) co_await NextFrame();
        const GoldenLeaderBoardEntry& entry = entries[i];
        const bool isMine = entry.UserId == PelvarPlayer::UserId();
        // The newest entry goes to the fixed card even when it is the player's own.
        LeaderboardEntry& row = i == 0   ? *ThisWeekEntry
                                : isMine ? *_goldenLeaderBoardLocalEntryPool.GetObject()
                                         : *_goldenLeaderBoardEntryPool.GetObject();
        row.SetEntry(entry.UserId, entry.AvatarUrl, entry.DisplayName, entry.Timestamp, !isMine);
    }
}

}  // namespace Pelvar
