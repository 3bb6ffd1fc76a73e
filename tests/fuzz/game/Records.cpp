// The first byte chooses a record, and the rest is its JSON as the database hands it to the game: 0 a post of
// the public chat, 1 a player's inbox of private messages, 2 a player's stats with the gifts that wait for
// him, 3 the records of the chat threads and a private message.
#include <fmt/chrono.h>

#include <algorithm>

#include "fuzz/Targets.h"
#include "game/social/messages/Inbox.h"
#include "game/ui/text/StringExtension.h"
#include "records/ProfileStats.h"
#include "records/PublicChat.h"

namespace fuzz {
namespace {

using namespace Pelvar;

/// What the game shows of a text from another player.
void Show(std::string_view text) {
    (void)StringExtension::FixRtlLetters(text);
}

// A post that cannot be read is simply refused. For the others the first reading is compared with
// the second, not with the raw input, which may hold fields that the game drops. Comparing the
// JSON spares the types an equality of their own.
void PublicPost(const base::Json& stored) {
    const auto message = PublicChat::FromStored("id", stored);
    if (!message) return;
    Show(message->Message);
    Show(message->SenderInfo.DisplayName);
    const auto again = PublicChat::FromStored("id", *PublicChat::ToStored(*message));
    Check(again.has_value() && base::ToJson(*again) == base::ToJson(*message),
          "a post reads as it was written");
}

void Inbox(const base::JsonValue& inbox) {
    std::size_t stored = 0;
    // Plays the device's own store: a message counts as already stored if its text length is a
    // multiple of 3. The count rises only for those, and its new value is never zero, so the
    // answer stays true.
    const auto reading = PrivateChat::ReadInbox(inbox, [&](const PrivateChat::Message& message) {
        return message.MessageText.size() % 3 == 0 && ++stored;
    });
    std::size_t handed = 0;
    for (const auto& sender : reading.Senders) {
        Check(!sender.Messages.empty(), "only a sender with news is handed over");
        Check(std::ranges::is_sorted(sender.Messages, {},
                                     [](const PrivateChat::Message& each) { return each.Timestamp.value; }),
              "the oldest message comes first");
        for (const auto& message : sender.Messages) {
            Check(message.SenderId == sender.UserId, "a message is its sender's");
            Show(message.MessageText);
            (void)fmt::format("{:%d/%m/%Y %H:%M}", message.Timestamp.ToLocalTime());
        }
        // Taking the last message relies on the two checks above: the list is not empty, and it is
        // sorted with the newest at the end.
        Check(PrivateChat::UnreadChat(sender).Timestamp == sender.Messages.back().Timestamp,
              "a conversation shows its newest message");
        handed += sender.Messages.size();
    }
    // Five messages handed over and two already stored need exactly seven drained keys. A key
    // without a counted message would mean one that the player never sees.
    Check(handed + stored == reading.DrainedKeys.size(), "each message read is handed over or was before");
}

// Formats the gifts' dates only to see that no stored time makes it throw, then checks that
// writing and reading again changes nothing.
void Gifts(std::string_view text) {
    const auto stats = base::FromJson<ProfileStats>(text);
    if (!stats) return;
    for (const GiftInfo& gift : stats->ReceivedGifts) {
        Show(gift.GiftItemId);
        (void)fmt::format("{:%d/%m/%Y}", gift.TimeReceived.ToLocalTime());
    }
    const auto again = base::FromJson<ProfileStats>(base::ToJson(*stats));
    Check(again.has_value() && base::ToJson(*again) == base::ToJson(*stats),
          "the stats read as they were written");
}

// Text that does not parse as the record is no fault and ends the check. Only what was read must
// survive being written.
template <class Record>
void ReadsAsWritten(std::string_view text) {
    const auto record = base::FromJson<Record>(text);
    if (!record) return;
    const auto again = base::FromJson<Record>(base::ToJson(*record));
    Check(again.has_value() && base::ToJson(*again) == base::ToJson(*record),
          "a record reads as it was written");
}

}  // namespace

void Records(std::string_view input) {
    if (input.empty()) return;
    const std::string_view text = input.substr(1);
    // Without the cast a byte above 127 could be negative: 0xFD gives 253 % 4 = 1, but as a signed
    // -3 it would fall to the default.
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0:
            if (const auto stored = base::JsonValue::Parse(text)) PublicPost(**stored);
            break;
        case 1:
            if (const auto inbox = base::JsonValue::Parse(text)) Inbox(*inbox);
            break;
        case 2: Gifts(text); break;
        default:
            // The same text is tried as all three records, since each one ignores what it cannot
            // parse.
            ReadsAsWritten<PublicChat::FetchThreadsResponse>(text);
            ReadsAsWritten<PublicChat::LastMessage>(text);
            ReadsAsWritten<PrivateChat::Message>(text);
    }
}

}  // namespace fuzz
