#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"
#include "records/UserInfo.h"

// The public chat as the database keeps it, written by the server and read by the game.
namespace Pelvar::PublicChat {

/// The public thread of every region.
inline constexpr std::string_view PublicThreadId = "PublicChat_V2";
/// Its place in the thread list, under which its latest message is kept.
inline constexpr int PublicThreadNumber = 1;

inline const std::string ThreadListPath =
    protocol::tree::Join({protocol::tree::ChatThreads, protocol::tree::ChatThreadList});
std::string LastMessagePath(int threadNumber);
std::string MessageIdsPath(std::string_view threadId);
std::string MessagePath(std::string_view threadId, std::string_view messageId);

/// The longest message, in UTF-16 units.
inline constexpr int LongestMessage = 300;

struct ChatThread {
    std::string Id;
    std::string Title;
    int NumericId = -1;

    JSON_FIELDS(Id, Title, NumericId)
};

struct FetchThreadsResponse {
    std::vector<ChatThread> Threads;

    JSON_FIELDS(Threads)
};

/// One post, and the 218 answer to a chat-banned sender. Of `SenderInfo`, `Region` and `Blocked` are unused.
struct ThreadMessage {
    std::string MessageId;
    UserInfo SenderInfo;
    std::string Message;
    int Bubble = 0;
    int FontColor = 0;

    JSON_FIELDS(MessageId, SenderInfo, Message, Bubble, FontColor)
};

/// Stored as [text, [user id, name, avatar, country, VIP until, bubble, font colour]].
base::JsonValue ToStored(const ThreadMessage& message);
/// A missing number reads as 0; nothing when the value is not such an array.
std::optional<ThreadMessage> FromStored(std::string messageId, const base::Json& stored);

/// The latest message of a thread, for the ticker.
struct LastMessage {
    std::string Name;
    std::string Message;

    JSON_FIELDS(Name, Message)
};

}  // namespace Pelvar::PublicChat
