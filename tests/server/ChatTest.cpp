/*
 * Posts to the chat's threads as a player and checks what the store keeps of it. A thread is held
 * as a list of message ids, a message under each id, and a last message that is filed under the
 * thread's number instead of its id. The tests follow a post from the call to these three places,
 * or make sure that a refused or hidden one reaches none of them. The last test goes past the
 * calls and asks the access rules directly.
 */
#include <gmock/gmock.h>

#include "records/PublicChat.h"
#include "server/Refusal.h"
#include "server/ServerTest.h"
#include "server/accounts/Bans.h"
#include "server/database/Rules.h"

namespace {

namespace chat = Pelvar::PublicChat;
using testing::ElementsAre;
using testing::ElementsAreArray;

class Chat : public ServerTest {
protected:
    TestPlayer Me = NewPlayer("Mira");

    // Hides the Post of the base class, which takes an address and a form. A post that is taken
    // answers 201 with the new message's id as its body.
    Reply Post(const TestPlayer& player, const std::string& text, int bubble = 0, int font = 0,
               const std::string& threadId = std::string(chat::PublicThreadId)) {
        return Call(player, "AddThreadMessage_V2",
                    {{"threadId", threadId},
                     {"message", text},
                     {"bubbleIndex", std::to_string(bubble)},
                     {"fontColorIndex", std::to_string(font)}});
    }
    // Oldest first, and empty as long as nobody has posted.
    std::vector<std::string> Ids() {
        return Store.Tree.Read<std::vector<std::string>>(chat::MessageIdsPath(chat::PublicThreadId));
    }
    // Only for an id that is in the store, since the result of Get is used without a check.
    chat::ThreadMessage Stored(const std::string& id) {
        return chat::FromStored(id, *Store.Tree.Get(chat::MessagePath(chat::PublicThreadId, id))).value();
    }
};

TEST_F(Chat, APostIsStoredFromTheServersOwnCopyOfTheSender) {
    // Buying the bubble is what lets the post below use index 1.
    ASSERT_EQ(Call(Me, "BuyItem", {{"itemType", "Bubbles"}, {"itemId", "Bubble_Classic_1"}}).Status, 200);
    const Reply reply = Post(Me, "  hello all  ", 1, 3);
    ASSERT_EQ(reply.Status, 201) << reply.Body;
    EXPECT_THAT(Ids(), ElementsAre(reply.Body));

    const chat::ThreadMessage message = Stored(reply.Body);
    EXPECT_EQ(message.Message, "hello all");
    EXPECT_EQ(message.SenderInfo.UserId, Me.Id);
    EXPECT_EQ(message.SenderInfo.DisplayName, "Mira");
    // The bubble is owned; the font colour is not, so the default one is stored.
    EXPECT_EQ(message.Bubble, 1);
    EXPECT_EQ(message.FontColor, 0);
    const auto last = Store.Tree.Read<chat::LastMessage>(chat::LastMessagePath(chat::PublicThreadNumber));
    EXPECT_EQ(last.Name, "Mira");
    EXPECT_EQ(last.Message, "hello all");
}

TEST_F(Chat, TheThreadKeepsTheNewestUpToTheLimit) {
    std::vector<std::string> ids;
    const int limit = Store.GameData().ChatMessagesLimit;
    // With a limit of 0 the list expected below would be empty and prove nothing; with a negative
    // one its start would lie past the end.
    ASSERT_GT(limit, 0);
    for (int i = 0; i < limit + 3; ++i) {
        // As often as one player may post.
        Time += Settings.Limits.ChatPosts.RefillMs;
        ids.push_back(Post(Me, "m" + std::to_string(i)).Body);
    }
    // Three posts too many push out m0, m1 and m2, so the ids from the fourth on remain.
    EXPECT_THAT(Ids(), ElementsAreArray(ids.begin() + 3, ids.end()));
    // The message itself goes too, not only its place in the list.
    EXPECT_FALSE(Store.Tree.Exists(chat::MessagePath(chat::PublicThreadId, ids[2])));
    EXPECT_EQ(Stored(ids.back()).Message, "m" + std::to_string(limit + 2));
}

TEST_F(Chat, AChatBannedSenderIsAnsweredWithThePostThatNobodyElseSees) {
    Post(Me, "before");
    Store.Transact([&] { server::Bans(Store).Add(server::Bans::Kind::Chat, Me.Id, std::nullopt, ""); });
    const Reply reply = Post(Me, "after");
    ASSERT_EQ(reply.Status, 218);
    // The body is a whole message here, not just an id as with 201, for the store has nothing to
    // fetch it from.
    const auto message = base::FromJson<chat::ThreadMessage>(reply.Body).value();
    EXPECT_EQ(message.Message, "after");
    EXPECT_EQ(message.SenderInfo.UserId, Me.Id);
    EXPECT_FALSE(message.MessageId.empty());
    EXPECT_EQ(Ids().size(), 1u);
    EXPECT_EQ(Store.Tree.Read<chat::LastMessage>(chat::LastMessagePath(chat::PublicThreadNumber)).Message,
              "before");
    // Only the chat: the rest of the game goes on.
    EXPECT_EQ(Call(Me, "GetUserInventory").Status, 200);
}

TEST_F(Chat, MalformedPostsAreRefused) {
    struct Case {
        std::string Text;
        int Bubble;
        std::string Thread;
        int Status;
    };
    // In turn: a text that is blank once trimmed, one character more than the longest allowed, a
    // negative bubble, and a thread that does not exist, which alone answers 404.
    for (const Case& c :
         {Case{"   ", 0, std::string(chat::PublicThreadId), 400},
          Case{std::string(chat::LongestMessage + 1, 'a'), 0, std::string(chat::PublicThreadId), 400},
          Case{"hi", -1, std::string(chat::PublicThreadId), 400}, Case{"hi", 0, "NoSuchThread", 404}}) {
        EXPECT_EQ(Post(Me, c.Text, c.Bubble, 0, c.Thread).Status, c.Status) << c.Text << " " << c.Thread;
    }
    EXPECT_TRUE(Ids().empty());
}

// The operator writes the announcements; a player who names their thread is refused like any other writer.
TEST_F(Chat, OnlyThePublicThreadTakesPlayersPosts) {
    const auto threads = Store.Tree.Read<chat::FetchThreadsResponse>(chat::ThreadListPath);
    // Besides the public thread there must be another, or the loop would check nothing.
    ASSERT_GT(threads.Threads.size(), 1u);
    // The index doubles as the thread's number, under which its last message would be filed.
    for (int number = 0; number < int(threads.Threads.size()); ++number) {
        const std::string& id = threads.Threads[number].Id;
        if (id == chat::PublicThreadId) continue;
        EXPECT_EQ(Post(Me, "forged news", 0, 0, id).Status, 403) << id;
        EXPECT_FALSE(Store.Tree.Exists(chat::MessageIdsPath(id))) << id;
        EXPECT_FALSE(Store.Tree.Exists(chat::LastMessagePath(number))) << id;
    }
    // The same player may still post here, so the refusals were about the threads and not about
    // him.
    EXPECT_EQ(Post(Me, "hello").Status, 201);
}

TEST_F(Chat, PlayersReadTheThreadsAndCannotWriteThem) {
    const auto threads = Store.Tree.Read<chat::FetchThreadsResponse>(chat::ThreadListPath);
    ASSERT_GT(threads.Threads.size(), std::size_t(chat::PublicThreadNumber));
    // The public thread's number and id are separate constants and must name the same entry, or
    // its last message would be filed under another thread.
    EXPECT_EQ(threads.Threads[chat::PublicThreadNumber].Id, chat::PublicThreadId);

    const std::string ids = chat::MessageIdsPath(chat::PublicThreadId);
    EXPECT_TRUE(server::Rules::MayFollow(Me.Id, ids));
    EXPECT_FALSE(server::Rules::MayRead("", ids));
    // Neither the list of ids nor the last message may be written by a player, although the server
    // changes both when he posts.
    for (const std::string& path : {ids, chat::LastMessagePath(chat::PublicThreadNumber)}) {
        EXPECT_THROW(Store.Transact([&] {
            server::Rules::Write(Store.Tree, Me.Id, path, *base::JsonValue::Parse(R"(["forged"])").value(),
                                 {});
        }),
                     server::Refusal)
            << path;
    }
}

}  // namespace
