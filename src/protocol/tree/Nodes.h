#pragma once

/// The nodes at the top of the realtime database, and the keys below them that the game and the server both
/// name. The stored data and the wire use these spellings; a player's own nodes are in `Player.h`, the
/// leaderboards in `Boards.h` and the tournaments in `Tournaments.h`.
namespace protocol::tree {

/// The game data, which anyone may read; its `State` holds the time of its last change.
constexpr const char* GameData = "GameData";
constexpr const char* GameDataState = "State";
constexpr const char* GameStatistics = "GameStatistics";

/// The public chat: the list of threads, and each thread's messages with the order of their ids.
constexpr const char* ChatThreads = "Chat-Threads";
constexpr const char* ChatThreadList = "Threads";
constexpr const char* ChatMessages = "Messages";
constexpr const char* ChatMessageIds = "MessageIds";

/// A player's short view, keyed by his player id, for a search by id.
constexpr const char* UniqueIds = "UniqueIds";
/// A child for each player who is online, keyed by user id.
constexpr const char* LivePlayers = "OnlinePlayers/LivePlayers";

/// Challenges: each player's inbox, and the handshake of each challenge, keyed by its two players.
constexpr const char* GameInvites = "Game-Invites-V2";
constexpr const char* GameInvitesInbox = "In";
constexpr const char* GameInvitesHandshakes = "Competitive";

/// Who referred each player, keyed by user id.
constexpr const char* ReferredUsers = "ReferredUsers";

/// Emptied each day and each week. Below the daily node, the gifts that each player sent today; below the
/// weekly one, a child for each board with a flag for each player who has seen its results.
constexpr const char* Daily = "Resettable/Daily";
constexpr const char* Weekly = "Resettable/Weekly";
constexpr const char* GiftsSent = "Gifts";

}  // namespace protocol::tree
