#pragma once

/// The leaderboards in the realtime database, under `Leaderboards`: a child for each board, keyed by its
/// name, with a row for each player. An event's board lies beside these, under the event's id.
namespace protocol::tree::boards {

constexpr const char* Leaderboards = "Leaderboards_V2";
constexpr const char* WeeklyCoins = "WeeklyCoins";
constexpr const char* WeeklyWins = "WeeklyWins";
constexpr const char* AllTimeStreaks = "AllTimeWinningStreaks";
constexpr const char* AllTimeCoins = "AllTimeCoins";
/// The week's first on the weekly coins board, keyed by the time of each entry.
constexpr const char* GoldenLeaders = "GoldenLeader";
/// Last week's winners, with a child for each weekly board.
constexpr const char* PreviousWeek = "PreviousWeek";

}  // namespace protocol::tree::boards
