/*
 * Turns one raw reading of the inbox into new messages by sender, and removes nothing itself.
 * ReadInbox sorts the keys into drained and bad, then keeps the messages that wasStored does not
 * know. UnreadChat relies on what it gives: messages in order of time, and no sender without one.
 */
#include "game/social/messages/Inbox.h"

#include <algorithm>
#include <charconv>

namespace Pelvar::PrivateChat {
namespace {

namespace json = base::json;

std::optional<std::int64_t> SendTime(std::string_view key) {
    std::int64_t time = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), time);
    // The number must fill the whole key and not be negative: "1700" is a time, while "17a", "-5"
    // and an empty key are not.
    if (error != std::errc() || end != key.data() + key.size() || time < 0) return std::nullopt;
    return time;
}

}  // namespace

InboxReading ReadInbox(const base::JsonValue& inbox, const std::function<bool(const Message&)>& wasStored) {
    InboxReading reading;
    if (!json::IsObject(*inbox)) return reading;
    // By key, as the database lists children.
    auto senders = json::Members(*inbox);
    std::ranges::sort(senders, {}, [](const auto& member) { return member.first; });
    for (const auto& [senderId, sent] : senders) {
        InboxReading::Sender sender{std::string(senderId), {}};
        if (!json::IsObject(*sent)) {
            // A sender whose value is not an object is listed by the bare id, without a message
            // key.
            reading.BadKeys.push_back(sender.UserId);
            continue;
        }
        std::vector<Message> messages;
        for (const auto& [key, value] : json::Members(*sent)) {
            const std::string path = sender.UserId + "/" + std::string(key);
            const auto time = SendTime(key);
            const auto text = json::AsString(*value);
            if (!time || !text) {
                reading.BadKeys.push_back(path);
                continue;
            }
            // Noted before wasStored is asked, so the key of a message already handed over can go
            // as well.
            reading.DrainedKeys.push_back(path);
            messages.push_back({sender.UserId, {*time}, *text});
        }
        // Sorts by number, since as text "10" would come before "9". Equal times, such as "7" and
        // "07", keep the order in which they were read.
        std::ranges::stable_sort(messages, {},
                                 [](const Message& message) { return message.Timestamp.value; });
        for (Message& message : messages) {
            if (!wasStored(message)) sender.Messages.push_back(std::move(message));
        }
        if (!sender.Messages.empty()) reading.Senders.push_back(std::move(sender));
    }
    return reading;
}

Chat UnreadChat(const InboxReading::Sender& sender) {
    // The list must not be empty; its last message is the newest.
    const Message& last = sender.Messages.back();
    return {
        .UserId = sender.UserId, .Message = last.MessageText, .Unread = true, .Timestamp = last.Timestamp};
}

}  // namespace Pelvar::PrivateChat
