/*
 * Builds the database paths of the public chat and converts posts to and from nested arrays.
 * `ToStored` and `FromStored` agree by position alone, so a change of order in one must be made in
 * the other, and posts already stored keep the old order. The message id is not part of the array;
 * the reader passes it in.
 */
#include "records/PublicChat.h"

#include <fmt/format.h>

namespace Pelvar::PublicChat {
namespace {

namespace json = base::json;
namespace db = protocol::tree;

// An index past the end gives the shared null value, so a short array reads as empty texts and
// zeros instead of failing.
const base::Json& At(const base::Json& array, std::size_t index) {
    const auto elements = json::Elements(array);
    return index < elements.size() ? *elements[index] : json::Null();
}

std::string TextAt(const base::Json& array, std::size_t index) {
    return json::AsString(At(array, index)).value_or("");
}

std::int64_t NumberAt(const base::Json& array, std::size_t index) {
    return json::AsInt(At(array, index)).value_or(0);
}

}  // namespace

std::string LastMessagePath(int threadNumber) {
    return fmt::format("{}/{}/{}/LastMessage", ThreadListPath, db::ChatThreadList, threadNumber);
}

std::string MessageIdsPath(std::string_view threadId) {
    return db::Join({db::ChatThreads, db::ChatMessages, threadId, db::ChatMessageIds});
}

std::string MessagePath(std::string_view threadId, std::string_view messageId) {
    return db::Join({db::ChatThreads, db::ChatMessages, threadId, db::ChatMessages, messageId});
}

base::JsonValue ToStored(const ThreadMessage& message) {
    const UserInfo& sender = message.SenderInfo;
    base::JsonValue stored;
    json::SetArray(*stored);
    json::SetString(json::Append(*stored), message.Message);
    // The sender's array must be the second element, as `FromStored` looks for it at index 1.
    base::Json& who = json::Append(*stored);
    json::SetArray(who);
    for (const std::string* text :
         {&sender.UserId, &sender.DisplayName, &sender.AvatarUrl, &sender.CountryCode})
        json::SetString(json::Append(who), *text);
    // These follow the four texts and so land at indexes 4, 5 and 6.
    for (const std::int64_t number :
         {sender.VIPUntil.value, std::int64_t(message.Bubble), std::int64_t(message.FontColor)})
        json::SetInt(json::Append(who), number);
    return stored;
}

std::optional<ThreadMessage> FromStored(std::string messageId, const base::Json& stored) {
    // Both levels must be arrays before any field is read; the text and the sender's fields may
    // each be absent.
    if (!json::IsArray(stored) || !json::IsArray(At(stored, 1))) return std::nullopt;
    const base::Json& who = At(stored, 1);
    ThreadMessage message{.MessageId = std::move(messageId), .Message = TextAt(stored, 0)};
    // Designated initializers must follow the order in which `UserInfo` declares its fields, so
    // the avatar at index 2 is read before the name at index 1.
    message.SenderInfo = {.UserId = TextAt(who, 0),
                          .AvatarUrl = TextAt(who, 2),
                          .DisplayName = TextAt(who, 1),
                          .CountryCode = TextAt(who, 3),
                          .VIPUntil = {NumberAt(who, 4)}};
    message.Bubble = int(NumberAt(who, 5));
    message.FontColor = int(NumberAt(who, 6));
    return message;
}

}  // namespace Pelvar::PublicChat
