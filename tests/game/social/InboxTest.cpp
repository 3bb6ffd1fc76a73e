/*
 * Checks how the JSON of an inbox becomes messages grouped by sender, with no game or server
 * running. A reading yields the senders with new messages, the keys that can be removed and the
 * keys that held no message. The predicate given to ReadInbox says which messages are already
 * stored, and those are still listed for removal but not handed over again.
 */
#include "game/social/messages/Inbox.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace Pelvar::PrivateChat;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The text must be valid JSON, since value() is taken from the parse without a check.
base::JsonValue Inbox(std::string_view json) {
    return base::JsonValue::Parse(json).value();
}

// Reads as if nothing had been stored before, so each valid message counts as new.
InboxReading ReadAll(std::string_view json) {
    return ReadInbox(Inbox(json), [](const Message&) { return false; });
}

TEST(Inbox, EachSenderHandsOverItsMessagesInTheOrderSent) {
    // The keys are the times of sending and are given out of order, as 900, 100, 250. Bob's
    // messages must come out as 100, 250, 900, amy must come before bob, and cat, who has no
    // messages, makes no sender.
    const auto reading = ReadAll(R"({"bob": {"900": "third", "100": "first", "250": "second"},
                                     "amy": {"5": "hello"}, "cat": {}})");
    ASSERT_EQ(reading.Senders.size(), 2u);
    EXPECT_EQ(reading.Senders[0].UserId, "amy");
    EXPECT_THAT(reading.Senders[1].Messages, ElementsAre(FieldsAre("bob", Pelvar::JDateTime{100}, "first"),
                                                         FieldsAre("bob", Pelvar::JDateTime{250}, "second"),
                                                         FieldsAre("bob", Pelvar::JDateTime{900}, "third")));
    EXPECT_THAT(reading.DrainedKeys, UnorderedElementsAre("amy/5", "bob/100", "bob/250", "bob/900"));
    EXPECT_THAT(reading.BadKeys, IsEmpty());

    // The summary takes the text and time of the last message, so it relies on the order checked
    // above.
    const Chat chat = UnreadChat(reading.Senders[1]);
    EXPECT_EQ(chat.UserId, "bob");
    EXPECT_EQ(chat.Message, "third");
    EXPECT_TRUE(chat.Unread);
    EXPECT_EQ(chat.Timestamp.value, 900);
}

TEST(Inbox, ASecondReadingBeforeTheRemovalHandsOverOnlyWhatIsNew) {
    // The first reading's removals have not reached the server, and one more message has.
    const std::set<std::int64_t> stored{100, 250};
    const auto reading =
        ReadInbox(Inbox(R"({"bob": {"100": "first", "250": "second", "300": "new"}})"),
                  [&](const Message& message) { return stored.contains(message.Timestamp.value); });
    ASSERT_EQ(reading.Senders.size(), 1u);
    EXPECT_THAT(reading.Senders[0].Messages, ElementsAre(FieldsAre("bob", Pelvar::JDateTime{300}, "new")));
    // The two stored messages are listed again beside the new one, so their removal is asked for
    // once more and they do not stay in the inbox.
    EXPECT_THAT(reading.DrainedKeys, UnorderedElementsAre("bob/100", "bob/250", "bob/300"));

    const auto nothingNew =
        ReadInbox(Inbox(R"({"bob": {"100": "first"}})"), [](const Message&) { return true; });
    // A sender whose messages are all known is left out altogether, not handed over with an empty
    // list.
    EXPECT_THAT(nothingNew.Senders, IsEmpty());
    EXPECT_THAT(nothingNew.DrainedKeys, ElementsAre("bob/100"));
}

TEST(Inbox, KeysThatHoldNoMessageAreLeftAndHoldUpNothing) {
    const auto reading = ReadAll(R"({"bob": {"soon": "not a time", "-4": "before 1970", "12": {"text": "x"},
                                             "7x": "half a number", "40": "kept"},
                                     "eve": "no messages", "amy": {"3": "also kept"}})");
    // Four of bob's entries are bad for different reasons: a key that is no number, a negative
    // time, a value that is no text, and digits followed by a letter. Eve's value is not an
    // object, so her key stands without a time.
    EXPECT_THAT(reading.BadKeys, UnorderedElementsAre("bob/soon", "bob/-4", "bob/12", "bob/7x", "eve"));
    EXPECT_THAT(reading.DrainedKeys, UnorderedElementsAre("bob/40", "amy/3"));
    ASSERT_EQ(reading.Senders.size(), 2u);
    EXPECT_EQ(reading.Senders[1].Messages.front().MessageText, "kept");

    // An inbox that is not an object at all reads as empty and raises no error.
    EXPECT_THAT(ReadAll("null").Senders, IsEmpty());
    EXPECT_THAT(ReadAll(R"("text")").DrainedKeys, IsEmpty());
}

}  // namespace
