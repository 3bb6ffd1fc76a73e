#include <gmock/gmock.h>

#include "game/foundation/records/FunctionReplies.h"
#include "game/foundation/records/PlayerMiniProfile.h"
#include "server/ServerTest.h"
#include "server/players/Friendships.h"
#include "server/players/LivePlayers.h"
#include "server/players/PlayerPaths.h"

namespace {

using Pelvar::FriendStatus;
using Pelvar::PlayerState;

/// What another player's card is told, which depends on who looks.
class CardViews : public ServerTest {
protected:
    Pelvar::PlayerMiniProfile View(const TestPlayer& viewer, const std::string& id) {
        return base::FromJson<Pelvar::PlayerMiniProfile>(
                   Call(viewer, "GetPlayerMiniProfile", {{"otherId", id}}).Body)
            .value();
    }
    void Write(const server::Path& path, const auto& value) {
        Store.Transact([&] { Store.Tree.Write(path, value); });
    }

    TestPlayer Shown = NewPlayer("Shown");
    server::PlayerPaths Theirs{Shown.Id};
};

TEST_F(CardViews, EachViewerSeesHowTheyStandWithThePlayer) {
    const TestPlayer stranger = NewPlayer("Stranger");
    const TestPlayer mate = NewPlayer("Mate");
    const TestPlayer shunned = NewPlayer("Shunned");
    const TestPlayer blocker = NewPlayer("Blocker");
    const TestPlayer asker = NewPlayer("Asker");
    const TestPlayer asked = NewPlayer("Asked");
    // The friend functions take their token as "Token".
    Call(asker, "AddFriend", {{"OtherPlayerId", Shown.Id}, {"Token", asker.Token}});
    Call(Shown, "AddFriend", {{"OtherPlayerId", asked.Id}, {"Token", Shown.Token}});
    Write(Theirs.Friends() / mate.Id / "Score", 1);
    Write(server::PlayerPaths(mate.Id).Friends() / Shown.Id / "Score", 1);
    Write(Theirs.BlockList() / shunned.Id, "Shunned");
    Write(server::PlayerPaths(blocker.Id).BlockList() / Shown.Id, "Shown");
    Call(mate, "LikeProfile", {{"otherPlayer", Shown.Id}});

    struct Case {
        const TestPlayer* Viewer;
        FriendStatus Status;
        std::string RequestId;
        bool Blocked;
        bool Liked;
    };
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
    }
}

TEST_F(CardViews, CountsComeFromTheLikesAndUnsetIdsAreEmpty) {
    const TestPlayer fan = NewPlayer("Fan");
    Write(Theirs.MiniProfile / "LikeCount", 500);
    Write(Theirs.MiniProfile / "InstagramID", Pelvar::PlayerMiniProfile::Unknown);
    Write(Theirs.MiniProfile / "SnapchatID", "snap.me");
    EXPECT_EQ(View(fan, Shown.Id).LikeCount, 0);

    for (int i = 0; i < 3; ++i) Call(fan, "LikeProfile", {{"otherPlayer", Shown.Id}});
    const auto view = View(fan, Shown.Id);
    EXPECT_EQ(view.LikeCount, 1);
    EXPECT_EQ(Store.Tree.Read<int>(Theirs.MiniProfile / "LikeCount"), 1);
    EXPECT_EQ(view.InstagramID, "");
    EXPECT_EQ(view.SnapchatID, "snap.me");
}

TEST_F(CardViews, ABotAnswersLikeAnyPlayer) {
    const auto bots = Store.Tree.Keys("Users-V2");
    std::string botId;
    for (const std::string& id : bots) {
        if (Store.Tree.Read<std::string>(server::PlayerPaths(id).MiniProfile / "DisplayName") == "Tom")
            botId = id;
    }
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
    Store.Transact([&] {
        server::Player me(Store, Shown.Id), other(Store, bot);
        server::Friendships::Begin(Store, me, other);
        me.Save();
        other.Save();
    });
    const auto states =
        base::FromJson<Pelvar::FriendsStates>(Call(Shown, "GetFriendsStates").Body).value().Friends;
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].UserId, bot);
    EXPECT_EQ(states[0].State, PlayerState::Offline);

    // The state is the game's to tell only while its presence lasts: a game that went away may have left one.
    const TestPlayer fan = NewPlayer("Fan");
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

}  // namespace
