/*
 * Looks at one player's card through the eyes of different viewers and checks what each is told of
 * friendship, blocks, likes and presence. Most tests write the state straight into the store, also
 * state that the server's functions might not leave behind, and then ask for the card by a call as
 * the game does. The player looked at and his paths are shared by the whole fixture, while the
 * viewers are made by the tests. The last test sends the same card through a long row of odd
 * records and compares each answer with the one made from the whole records.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "records/FunctionReplies.h"
#include "records/PlayerMiniProfile.h"
#include "server/ServerTest.h"
#include "server/players/Friendships.h"
#include "server/players/LivePlayers.h"
#include "server/players/PlayerPaths.h"
#include "server/players/Views.h"

namespace {

using Pelvar::FriendStatus;
using Pelvar::PlayerState;

/// What another player's card is told, which depends on who looks.
class CardViews : public ServerTest {
protected:
    // Does not look at the status: an answer that is no card fails at value() instead.
    Pelvar::PlayerMiniProfile View(const TestPlayer& viewer, const std::string& id) {
        return base::FromJson<Pelvar::PlayerMiniProfile>(
                   Call(viewer, "GetPlayerMiniProfile", {{"otherId", id}}).Body)
            .value();
    }
    // Goes past the server's functions, so a test can write one side of a tie without the other.
    // Each call is a transaction of its own.
    void Write(const server::Path& path, const auto& value) {
        Store.Transact([&] { Store.Tree.Write(path, value); });
    }
    /// Any JSON, also of a kind that the records would not write.
    void Put(const server::Path& path, const char* json) {
        Store.Transact([&] { Store.Tree.Set(path, base::JsonValue::Parse(json).value()); });
    }

    /// A viewer of each standing with the shown player. Only the requests are made, one each way: the
    /// other ties are each test's own.
    struct Viewers {
        // MakeViewers fills these by position and the tests unpack them by position, so a change
        // of order here must be made in those places too, or the viewers silently swap roles.
        TestPlayer Stranger, Mate, Shunned, Blocker, Asker, Asked;
    };
    Viewers MakeViewers(const std::string& mateName) {
        Viewers viewers{NewPlayer("Stranger"), NewPlayer(mateName), NewPlayer("Shunned"),
                        NewPlayer("Blocker"),  NewPlayer("Asker"),  NewPlayer("Asked")};
        // The friend functions take their token as "Token".
        Call(viewers.Asker, "AddFriend", {{"OtherPlayerId", Shown.Id}, {"Token", viewers.Asker.Token}});
        // Asker has asked Shown, and Shown has asked Asked, so the two viewers see a request from
        // its two ends.
        Call(Shown, "AddFriend", {{"OtherPlayerId", viewers.Asked.Id}, {"Token", Shown.Token}});
        return viewers;
    }

    TestPlayer Shown = NewPlayer("Shown");
    // Must stay below Shown, from whose Id it is initialised.
    server::PlayerPaths Theirs{Shown.Id};
};

TEST_F(CardViews, EachViewerSeesHowTheyStandWithThePlayer) {
    const auto [stranger, mate, shunned, blocker, asker, asked] = MakeViewers("Mate");
    // A friendship stands in both players' lists, so both sides are written.
    Write(Theirs.Friends() / mate.Id / "Score", 1);
    Write(server::PlayerPaths(mate.Id).Friends() / Shown.Id / "Score", 1);
    // The two blocks run in opposite directions. When Shown has blocked the viewer, the card sets
    // Blocked and leaves the status at Default; when the viewer has blocked Shown, the status is
    // Blocked and the flag stays false.
    Write(Theirs.BlockList() / shunned.Id, "Shunned");
    Write(server::PlayerPaths(blocker.Id).BlockList() / Shown.Id, "Shown");
    // The only like in this test: every viewer reads a count of 1, but IsLiked is true for Mate
    // alone.
    Call(mate, "LikeProfile", {{"otherPlayer", Shown.Id}});

    struct Case {
        const TestPlayer* Viewer;
        FriendStatus Status;
        std::string RequestId;
        bool Blocked;
        bool Liked;
    };
    // A request bears the Id of the player who sent it: asker.Id where the viewer asked, Shown.Id
    // where Shown did.
    for (const Case& c : {Case{&stranger, FriendStatus::Default, "", false, false},
                          Case{&mate, FriendStatus::Friends, "", false, true},
                          Case{&shunned, FriendStatus::Default, "", true, false},
                          Case{&blocker, FriendStatus::Blocked, "", false, false},
                          Case{&asker, FriendStatus::RequestSent, asker.Id, false, false},
                          Case{&asked, FriendStatus::RequestRecieved, Shown.Id, false, false}}) {
        const auto view = View(*c.Viewer, Shown.Id);
        EXPECT_EQ(view.FriendshipStatus.Status, c.Status) << c.Viewer->Id;
        EXPECT_EQ(view.FriendshipStatus.RequestId, c.RequestId) << c.Viewer->Id;
        EXPECT_EQ(view.Blocked, c.Blocked) << c.Viewer->Id;
        EXPECT_EQ(view.IsLiked, c.Liked) << c.Viewer->Id;
        EXPECT_EQ(view.LikeCount, 1) << c.Viewer->Id;
        // The live state, which the game lays over its cached card, says the same.
        const auto live = base::FromJson<Pelvar::FriendStates>(
                              Call(*c.Viewer, "GetPlayerState", {{"otherPlayerId", Shown.Id}}).Body)
                              .value();
        // The live state may come without a friendship status, so this is checked before it is
        // read.
        ASSERT_TRUE(live.FriendshipStatus) << c.Viewer->Id;
        EXPECT_EQ(live.FriendshipStatus->Status, c.Status) << c.Viewer->Id;
        EXPECT_EQ(live.FriendshipStatus->RequestId, c.RequestId) << c.Viewer->Id;
        EXPECT_EQ(live.Blocked, c.Blocked) << c.Viewer->Id;
    }
}

TEST_F(CardViews, CountsComeFromTheLikesAndUnsetIdsAreEmpty) {
    const TestPlayer fan = NewPlayer("Fan");
    // A count with no likes behind it. The card counts the likes themselves and so answers 0.
    Write(Theirs.MiniProfile / "LikeCount", 500);
    // The records' marker for an id that was not set, which the card turns into an empty string. A
    // real id such as snap.me passes unchanged.
    Write(Theirs.MiniProfile / "InstagramID", Pelvar::PlayerMiniProfile::Unknown);
    Write(Theirs.MiniProfile / "SnapchatID", "snap.me");
    EXPECT_EQ(View(fan, Shown.Id).LikeCount, 0);

    for (int i = 0; i < 3; ++i) Call(fan, "LikeProfile", {{"otherPlayer", Shown.Id}});
    const auto view = View(fan, Shown.Id);
    EXPECT_EQ(view.LikeCount, 1);
    // Liking also replaces the stored number: 500 becomes 1, not 501, and the fan's three calls
    // count as one like.
    EXPECT_EQ(Store.Tree.Read<int>(Theirs.MiniProfile / "LikeCount"), 1);
    EXPECT_EQ(view.InstagramID, "");
    EXPECT_EQ(view.SnapchatID, "snap.me");
}

TEST_F(CardViews, ABotAnswersLikeAnyPlayer) {
    const auto bots = Store.Tree.Keys("Users-V2");
    std::string botId;
    for (const std::string& id : bots) {
        // The bot is found by its name among all users. The loop does not stop at a match, so the
        // last Tom would be taken if there were several.
        if (Store.Tree.Read<std::string>(server::PlayerPaths(id).MiniProfile / "DisplayName") == "Tom")
            botId = id;
    }
    // Without a bot of that name the checks below would ask for a card of nobody.
    ASSERT_FALSE(botId.empty());
    const auto view = View(Shown, botId);
    EXPECT_EQ(view.UserId, botId);
    EXPECT_EQ(view.DisplayName, "Tom");
    EXPECT_FALSE(view.PlayerId.empty());
}

TEST_F(CardViews, APlayerIsOnlineOnlyWhileHisPresenceSaysSo) {
    // A seeded bot has no game of its own: its card, its friends and the live players agree.
    const std::string bot = "bot000";
    EXPECT_EQ(View(Shown, bot).State, PlayerState::Offline);
    EXPECT_FALSE(Store.Tree.Exists(server::LivePlayers::Root / bot));
    // Both players are saved in one transaction, so the friendship stands on both sides or on
    // neither.
    Store.Transact([&] {
        server::Player me(Store, Shown.Id), other(Store, bot);
        server::Friendships::Begin(Store, me, other);
        me.Save();
        other.Save();
    });
    const auto states =
        base::FromJson<Pelvar::FriendsStates>(Call(Shown, "GetFriendsStates").Body).value().Friends;
    // An ASSERT, since the next lines read the first element.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].UserId, bot);
    EXPECT_EQ(states[0].State, PlayerState::Offline);

    // The state is the game's to tell only while its presence lasts: a game that went away may have left one.
    const TestPlayer fan = NewPlayer("Fan");
    // Seen follows Written only where IsOnline is true. A left-over InRoom with IsOnline false,
    // for instance, is shown as Offline.
    const struct {
        bool IsOnline;
        PlayerState Written, Seen;
    } cases[] = {{false, PlayerState::Online, PlayerState::Offline},
                 {false, PlayerState::InRoom, PlayerState::Offline},
                 {true, PlayerState::Online, PlayerState::Online},
                 {true, PlayerState::InRoom, PlayerState::InRoom},
                 {true, PlayerState::Offline, PlayerState::Offline}};
    for (const auto& c : cases) {
        Write(Theirs.Data / "OnlineStatus" / "IsOnline", c.IsOnline);
        Write(Theirs.Data / "OnlineStatus" / "State", c.Written);
        EXPECT_EQ(View(fan, Shown.Id).State, c.Seen) << c.IsOnline << " " << static_cast<int>(c.Written);
    }
}

/// The card reads only the fields that it shows; it answers what the whole records made, byte for byte.
TEST_F(CardViews, AnswerAsTheWholeRecordsDo) {
    // The name holds a character of four bytes in UTF-8, so that the comparison of bytes covers
    // the encoding too.
    const auto [stranger, mate, shunned, blocker, asker, asked] = MakeViewers("😀 Mate");
    Store.Transact([&] {
        server::Player me(Store, Shown.Id), other(Store, mate.Id);
        server::Friendships::Begin(Store, me, other);
        me.Save();
        other.Save();
    });
    Write(Theirs.BlockList() / shunned.Id, "Shunned");
    Write(server::PlayerPaths(blocker.Id).BlockList() / Shown.Id, "Shown");
    // The best friend has blocked one of the viewers, and is VIP.
    Write(server::PlayerPaths(mate.Id).BlockList() / stranger.Id, "Stranger");
    Put(server::PlayerPaths(mate.Id).Stats / "VIPUntil", R"({"value":1769000000000})");
    Call(mate, "LikeProfile", {{"otherPlayer", Shown.Id}});
    Call(stranger, "LikeProfile", {{"otherPlayer", Shown.Id}});
    // This like belongs to the picture's Id, not to the album's own count: the profile written
    // below says 9 for the picture, yet the card shows LikeCount 1.
    Write(Theirs.AlbumLikes("1767700800000") / mate.Id, "Mate");

    // The expected side of the comparison: it loads Shown as a whole player and lets Views build
    // the card for this viewer. It is asked anew for each shape, since the store has changed in
    // between.
    const auto oldAnswer = [&](const TestPlayer& viewer) {
        std::string answer;
        Store.Transact([&] {
            answer =
                base::ToJson(server::Views::MiniProfile(Store, server::Player(Store, Shown.Id), viewer.Id));
        });
        return answer;
    };
    // As text, since the shapes below add the names of single fields to these paths.
    const std::string mini = Theirs.MiniProfile.Text();
    const std::string stats = Theirs.Stats.Text();
    const std::string status = Theirs.OnlineStatus().Text();
    // Each changes what the one before left.
    const std::vector<std::pair<std::string, std::string>> shapes = {
        {mini + "/DisplayName", R"("علي الأحمد")"},
        {mini, fmt::format(R"({{"DisplayName":"राहुल \"शर्मा\"","AvatarUrl":"Avatar_3","InstagramID":"----",
            "SnapchatID":"snap.me","CountryCode":"IN","Region":"Asia","StrikerId":"Striker_2","PucksId":"Pucks_1",
            "PlayerId":"123456789","BestFriend":"{}","Nemesis":"{}","LikeCount":40,
            "Album":[{{"Id":1767700800000,"LikeCount":9}},{{"Id":"1767700900000"}}]}})",
                           mate.Id, blocker.Id)},
        {stats, R"({"Coins":9007199254740993,"Games":12,"Wins":7,"CurrentWinningStreak":3,"IsInGame":true,
            "MaxWinningStreak":5,"VIPUntil":{"value":1769000000000},"ReceivedGifts":[{"GiftUid":"g"}]})"},
        {status, R"({"IsOnline":true,"State":2})"},
        {stats + "/IsInGame", "false"},
        {mini + "/Album/0/Id", "1767700800001"},
        // Ids of nobody, and one that makes no path.
        {mini + "/BestFriend", R"("nobody")"},
        {mini + "/Nemesis", R"("a/b")"},
        // Fields of kinds that the records do not read, which read as unset.
        {mini + "/DisplayName", "5"},
        {mini + "/PucksId", R"({"x":1})"},
        {stats + "/Coins", R"("12")"},
        {stats + "/Games", "1.5"},
        {stats + "/VIPUntil", "1769000000001"},
        {status + "/State", "1.7"},
        {mini + "/Album", R"({"a":{"Id":1}})"},
        {mini + "/BestFriend", fmt::format(R"("{}")", Shown.Id)},
        {stats + "/VIPUntil", R"({"other":1})"},
        {mini + "/Album", R"("pictures")"},
        {stats + "/VIPUntil", R"({"0":5})"},
        {mini + "/Nemesis", fmt::format(R"("{}")", stranger.Id)},
        {status + "/IsOnline", "false"},
        {stats, "null"},
        {status, "null"},
        {mini, R"({"DisplayName":"only a name"})"},
        {mini, "7"},
    };
    // The whole answer once, as the game reads it.
    const std::string pinned = fmt::format(
        R"({{"UserId":"{0}","PlayerId":"123456789","AvatarUrl":"Avatar_3","DisplayName":"राहुल \"शर्मा\"",)"
        R"("InstagramID":"","SnapchatID":"snap.me","CountryCode":"IN","Region":"Asia","BestFriend":{{"UserId":"{1}",)"
        R"("AvatarUrl":"","DisplayName":"😀 Mate","CountryCode":"","Region":"","VIPUntil":{{"value":1769000000000}},)"
        R"("Blocked":false}},"Nemesis":{{"UserId":"{2}","AvatarUrl":"","DisplayName":"Blocker","CountryCode":"",)"
        R"("Region":"","VIPUntil":{{"value":0}},"Blocked":false}},"StrikerId":"Striker_2","PucksId":"Pucks_1",)"
        R"("Coins":3000,"FriendshipStatus":{{"Status":1,"RequestId":""}},"State":0,"Album":[{{"Id":1767700800000,)"
        R"("LikeCount":1,"IsLiked":true}},{{"Id":1767700900000,"LikeCount":0}}],"PlayerStats":{{"VIPUntil":)"
        R"({{"value":0}},"Games":0,"Wins":0,"StreakCurrent":0,"StreakBest":0}},"IsLiked":true,"LikeCount":2,)"
        R"("Blocked":false}})",
        Shown.Id, mate.Id, blocker.Id);
    // The shapes build on one another, so their order is part of the test: one put in before the
    // second would move the pinned case and change what the later ones start from.
    for (const auto& [path, json] : shapes) {
        Put(path, json.c_str());
        // Shown looks at his own card too, besides the six viewers.
        for (const TestPlayer* viewer : std::initializer_list<const TestPlayer*>{
                 &stranger, &mate, &shunned, &blocker, &asker, &asked, &Shown}) {
            const Reply reply = Call(*viewer, "GetPlayerMiniProfile", {{"otherId", Shown.Id}});
            // However odd the record, even a bare number in place of the profile, the card is
            // still answered.
            EXPECT_EQ(reply.Status, 200);
            // Compares addresses to find the second shape, which works only while path is a
            // reference into shapes; with a copy this check would silently never run. The pinned
            // text is Mate's view, who has liked both the profile and the picture.
            if (&path == &shapes[1].first && viewer == &mate) EXPECT_EQ(reply.Body, pinned);
            EXPECT_EQ(reply.Body, oldAnswer(*viewer)) << path << " = " << json << ", seen by " << viewer->Id;
        }
    }
    // A player who does not exist is refused when asked for directly, while the same id as
    // somebody's best friend above still leaves that card with 200.
    EXPECT_EQ(Call(stranger, "GetPlayerMiniProfile", {{"otherId", "nobody"}}).Status, 404);
    // As the ledger has it, for the audit.
    Put(Theirs.Stats / "Coins", "3000");
}

}  // namespace
