// The public chat between players in processes of their own, against a real server.
#include <fmt/format.h>

#include <gmock/gmock.h>

#include "base/Files.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class PublicChat : public TableTest {
protected:
    /// Runs an operator's command on the server's folder.
    void Operate(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--data-dir", ServerFolder().string()});
        ChildProcess command("pelvar-server", std::move(arguments), Folder() / "operator.log");
        ASSERT_EQ(command.Finish(), 0) << base::ReadFile(Folder() / "operator.log").value_or("");
    }
    /// Before the players start, since the list is made to the limit when home loads.
    void ChangeGameData(const std::function<void(Json&)>& change) {
        ChildProcess exported("pelvar-server", {"export-game-data", "--data-dir", ServerFolder().string()},
                              Folder() / "operator.log");
        // Indented, so the object ends with a line of its own.
        std::string text;
        for (std::string line; line != "}";) {
            line = exported.ReadLine();
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            text += line + "\n";
        }
        ASSERT_EQ(exported.Finish(), 0);
        auto data = Json::parse(text);
        change(data);
        const auto file = Folder() / "game-data.json";
        ASSERT_TRUE(base::WriteFileAtomically(file, data.dump()));
        Operate({"import-game-data", file.string()});
    }
    /// Asks for the advertisement before every message past the first `threshold` of a run.
    void SetMessageThreshold(int threshold) {
        ChangeGameData([threshold](Json& data) {
            for (const char* platform : {"Android", "iOS"}) {
                data["RemoteConfig"][platform]["ShowAdAfterMessage"] = true;
                data["RemoteConfig"][platform]["MessageThresholdBeforeAd"] = threshold;
            }
        });
    }

    /// From home through the chats, past the interstitial of the opening if there is one.
    static void Open(Device& player) {
        player.Do("tap PublicChatButton");
        player.Do("until ChatsPublicChat 10");
        player.Do("tap ChatsPublicChat");
        player.Do("until PublicChat 10");
        player.Do("wait 1");
        if (player.Shows("AdClose")) {
            player.Do("tap AdClose");
            player.Do("wait 0.5");
        }
    }
    static void AskToSend(Device& player, const std::string& text) {
        player.Ask("tap ChatMessageInput");
        player.Ask("type " + text);
        player.Ask("tap ChatSend");
        // Past the loading panel of the post.
        player.Ask("wait 1");
    }
    static void Send(Device& player, const std::string& text) {
        AskToSend(player, text);
        for (int answer = 0; answer < 4; ++answer) player.Answer();
    }
    /// The texts of the posts on screen, oldest first.
    static std::vector<std::string> Posts(Device& player) {
        std::vector<std::string> texts;
        const Json tree = player.Do("tree");
        for (const Json& node : tree["nodes"]) {
            if (node["name"] == "PostMessage") texts.push_back(node.value("text", ""));
        }
        return texts;
    }
    void AwaitPosts(Device& player, std::size_t count) {
        Await(fmt::format("{} posts", count), [&] { return Posts(player).size() >= count; }, 30);
    }
    std::string UserId(Device& player) { return player.Do("whoami")["uid"].get<std::string>(); }
};

TEST_F(PublicChat, MessagesSentTogetherReachEveryoneAndTheLatestShowsOnHome) {
    AddPlayers(3);
    for (Device& player : Players) Open(player);
    // All three at once, so that the thread's ids change while earlier posts are still being placed.
    const std::vector<std::string> texts{"Hello from one", "Hello from two", "Hello from three"};
    for (std::size_t i = 0; i < Players.size(); ++i) AskToSend(Players[i], texts[i]);
    for (Device& player : Players) {
        for (int answer = 0; answer < 4; ++answer) player.Answer();
    }
    for (Device& player : Players) {
        AwaitPosts(player, 3);
        EXPECT_THAT(Posts(player), UnorderedElementsAre(texts[0], texts[1], texts[2]));
    }

    // The latest message, on home.
    Device& reader = Players[0];
    reader.Do("key escape");
    reader.Do("wait 1.5");
    if (reader.Shows("OfferCancel")) reader.Do("tap OfferCancel");
    EXPECT_THAT(reader.TextOf("ChatsLastMessage"), testing::HasSubstr("Hello from"));
    reader.Do("key escape");
    reader.Do("wait 1");
    AwaitElement(reader, "LastMessageHolder");
    Send(Players[1], "Who plays tonight?");
    Await("the ticker", [&] {
        return reader.TextOf("LastMessageOne").find("Who plays tonight?") != std::string::npos ||
               reader.TextOf("LastMessageTwo").find("Who plays tonight?") != std::string::npos;
    });
}

TEST_F(PublicChat, PastTheLimitTheOldestPostsMakeRoomForTheNewest) {
    ChangeGameData([](Json& data) { data["ChatMessagesLimit"] = 3; });
    AddPlayers(2);
    for (Device& player : Players) Open(player);
    for (const char* text : {"p1", "p2", "p3"}) Send(Players[0], text);
    AwaitPosts(Players[1], 3);
    AskToSend(Players[0], "p4");
    AskToSend(Players[1], "p5");
    for (Device& player : Players) {
        for (int answer = 0; answer < 4; ++answer) player.Answer();
    }
    for (Device& player : Players) {
        Await("the newest posts", [&] {
            const auto posts = Posts(player);
            return std::ranges::count(posts, "p4") + std::ranges::count(posts, "p5") == 2;
        });
        player.Do("wait 1");
        const auto posts = Posts(player);
        ASSERT_EQ(posts.size(), 3u);
        EXPECT_EQ(posts[0], "p3");
        EXPECT_THAT(std::vector(posts.begin() + 1, posts.end()), UnorderedElementsAre("p4", "p5"));
    }
}

TEST_F(PublicChat, AReportedPostStaysHiddenAfterARestart) {
    AddPlayers(1);
    const std::vector<std::string> kept{"--data-dir", (Folder() / "reader").string()};
    AddPlayers(1, kept);
    Device& writer = Players[0];
    Open(writer);
    Send(writer, "A rude post");
    Send(writer, "A kind post");
    Device* reader = &Players[1];
    Open(*reader);
    AwaitPosts(*reader, 2);
    ASSERT_THAT(Posts(*reader), ElementsAre("A rude post", "A kind post"));

    reader->Do("tap RevealReport");
    reader->Do("wait 0.5");
    reader->Do("tap ReportPost");
    reader->Do("until PopUpAccept 5");
    reader->Do("tap PopUpAccept");
    reader->Do("wait 1");
    EXPECT_THAT(Posts(*reader), ElementsAre("A kind post"));

    ASSERT_TRUE(reader->Quit());
    // Its process has ended, and is not to be asked to quit again at the end.
    reader->Kill();
    reader =
        &Players.emplace_back(std::vector<std::string>{"--server", Url(), "--seed", "2", kept[0], kept[1]},
                              Folder() / "reader-again.log");
    // A guest signs in again with the key that this device kept.
    reader->Do("wait 5");
    if (reader->Shows("GuestLogin")) reader->Do("tap GuestLogin");
    reader->Do("until MenuButton 30");
    reader->Do("wait 2.5");
    for (const char* popup : {"ReferralSkip", "NewsClose", "OfferCancel"}) {
        if (!reader->Shows(popup)) continue;
        reader->Do(std::string("tap ") + popup);
        reader->Do("wait 1");
    }
    Open(*reader);
    AwaitPosts(*reader, 1);
    reader->Do("wait 1");
    EXPECT_THAT(Posts(*reader), ElementsAre("A kind post"));
}

TEST_F(PublicChat, AChatBannedPlayerSeesHisPostAndNobodyElseDoes) {
    AddPlayers(2);
    Device& banned = Players[0];
    Device& other = Players[1];
    Operate({"ban", UserId(banned), "--chat"});
    Open(banned);
    Open(other);
    Send(other, "Anyone here?");
    AwaitPosts(banned, 1);
    Send(banned, "Only I see this");
    // The sender is shown an interstitial, as after a post.
    banned.Do("until AdClose 10");
    banned.Do("tap AdClose");
    AwaitPosts(banned, 2);
    EXPECT_THAT(Posts(banned), ElementsAre("Anyone here?", "Only I see this"));
    // Until the next post reaches the other player, the banned one's would have too.
    Send(other, "Still here");
    AwaitPosts(other, 2);
    EXPECT_THAT(Posts(other), ElementsAre("Anyone here?", "Still here"));
}

TEST_F(PublicChat, PastTheThresholdThePlayerIsAskedAboutTheAdvertisementFirst) {
    SetMessageThreshold(2);
    AddPlayers(1);
    Device& player = Players[0];
    // A thread without messages has no latest one for home, and says that it is empty.
    EXPECT_FALSE(player.Shows("LastMessageHolder"));
    Open(player);
    EXPECT_TRUE(player.Shows("NoMessages"));
    EXPECT_FALSE(player.Shows("ChatLoading"));
    Send(player, "one");
    Send(player, "two");
    AwaitPosts(player, 2);
    Send(player, "three");
    player.Do("until PopUpAccept 5");
    // Cancelling keeps the text and sends nothing.
    player.Do("tap PopUpReject");
    player.Do("wait 1");
    EXPECT_EQ(Posts(player).size(), 2u);
    player.Do("tap ChatSend");
    player.Do("until PopUpAccept 5");
    player.Do("tap PopUpAccept");
    player.Do("until AdClose 10");
    player.Do("tap AdClose");
    AwaitPosts(player, 3);
    EXPECT_EQ(Posts(player).back(), "three");
    // The count starts again after the advertisement.
    Send(player, "four");
    AwaitPosts(player, 4);
    EXPECT_FALSE(player.Shows("PopUpAccept"));
}

}  // namespace
}  // namespace test
