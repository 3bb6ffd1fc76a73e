/*
 * Sends the friend functions to the test server as form posts, then checks what they leave behind:
 * reply statuses, lists read back by both players, friend counts, tree entries and stored reports.
 * The fixture's helpers make the requests and decode the replies, while some tests go straight to
 * the store or the access rules. A friendship is kept once under each player, so most tests look
 * at both sides. Order matters within a test, since each step builds on the requests and friends
 * left by the steps before it.
 */
#include <gmock/gmock.h>

#include "base/Json.h"

#include "protocol/Refusals.h"
#include "records/FriendReplies.h"
#include "server/ServerTest.h"
#include "server/database/Rules.h"
#include "server/players/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace refusals = protocol::refusals::Friends;

// GoogleTest builds a new fixture for each test, so both players start without friends or requests
// between them.
class Friends : public ServerTest {
protected:
    /// The friend functions take their token as "Token".
    Reply Ask(const TestPlayer& player, const std::string& function, protocol::FormFields fields = {}) const {
        // The fields are taken by value, so the token goes into this call's own copy.
        fields.emplace_back("Token", player.Token);
        return Send("POST", "/functions/" + function + "/", protocol::EncodeForm(fields));
    }
    int Add(const TestPlayer& from, const TestPlayer& to) const {
        return Ask(from, "AddFriend", {{"OtherPlayerId", to.Id}}).Status;
    }
    // A request has no id of its own: it is named by the player who sent it.
    int Accept(const TestPlayer& by, const TestPlayer& sender) const {
        return Ask(by, "AcceptFriendRequest", {{"RequestId", sender.Id}}).Status;
    }
    std::vector<std::string> FriendIds(const TestPlayer& player) const {
        const Reply reply = Ask(player, "GetFriendList");
        std::vector<std::string> ids;
        // An empty friend list is answered with a status of its own, so this must come before the
        // body is parsed as a list.
        if (reply.Status == refusals::NoFriends) return ids;
        const auto list = base::FromJson<Pelvar::GetFriendListResponse>(reply.Body).value();
        for (const auto& profile : list.FriendList) ids.push_back(profile.UserId);
        return ids;
    }
    // Unlike the friend list, an empty request list still has to come with a body that parses,
    // since no status is looked at here.
    std::vector<Pelvar::FriendRequest> Requests(const TestPlayer& player) const {
        return base::FromJson<Pelvar::FetchFriendRequestsResponse>(Ask(player, "FetchFriendRequests").Body)
            .value()
            .RequestsList;
    }
    /// Whether the rules let the player make that write.
    bool Writes(const TestPlayer& player, const server::Path& path, const base::JsonValue& value) {
        try {
            // A refusal leaves Transact as an exception and is turned into false out here. An
            // allowed write stays in the tree, so later checks in the same test see it.
            Store.Transact([&] { server::Rules::Write(Store.Tree, player.Id, path, *value, {}); });
            return true;
        } catch (const server::Refusal&) {
            return false;
        }
    }
    // Gives an empty string for a player without friends, which the removal tests count on.
    std::string BestFriendOf(const TestPlayer& player) {
        return Store.Tree.Read<std::string>(server::PlayerPaths(player.Id).MiniProfile / "BestFriend");
    }

    TestPlayer Me = NewPlayer("Myself");
    TestPlayer Other = NewPlayer("Other");
};

TEST_F(Friends, ARequestThatIsAcceptedMakesBothFriends) {
    EXPECT_EQ(Ask(Me, "GetFriendList").Status, refusals::NoFriends);
    EXPECT_EQ(Add(Me, Other), refusals::RequestSent);
    // Asking again gets the same answer but adds nothing: the list below must still hold one
    // request.
    EXPECT_EQ(Add(Me, Other), refusals::RequestSent);

    const auto requests = Requests(Other);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestId, Me.Id);
    EXPECT_EQ(requests[0].SenderProfile.DisplayName, "Myself");
    EXPECT_EQ(requests[0].SenderProfile.FriendshipStatus.Status, Pelvar::FriendStatus::RequestRecieved);
    EXPECT_EQ(requests[0].DateCreated.value, Time.load());
    EXPECT_THAT(Requests(Me), IsEmpty());

    EXPECT_EQ(Accept(Other, Me), 200);
    EXPECT_THAT(FriendIds(Me), ElementsAre(Other.Id));
    EXPECT_THAT(FriendIds(Other), ElementsAre(Me.Id));
    EXPECT_EQ(StatsOf(Me).Friends, 1);
    EXPECT_EQ(StatsOf(Other).Friends, 1);
    EXPECT_EQ(BestFriendOf(Me), Other.Id);
    EXPECT_THAT(Requests(Other), IsEmpty());
    // Accepting used up the request, so a second accept finds none.
    EXPECT_EQ(Accept(Other, Me), refusals::NoSuchRequest);
    EXPECT_EQ(Add(Me, Other), refusals::AlreadyFriends);

    const auto list = base::FromJson<Pelvar::GetFriendListResponse>(Ask(Me, "GetFriendList").Body).value();
    EXPECT_EQ(list.FriendList[0].FriendshipStatus.Status, Pelvar::FriendStatus::Friends);
}

TEST_F(Friends, APlayerIsToldInHisOwnLanguage) {
    std::vector<std::string> told;
    Store.OnCommitted = [&](const server::Effects& effects) {
        for (const auto& [userId, message] : effects.Pushes) told.push_back(message.Body);
    };
    // One transaction for each language, so each makes its own push: 1 gives Arabic, 2 Hindi and 0
    // English, in the order expected below.
    for (const int language : {1, 2, 0}) {
        Store.Transact([&] {
            server::Player player(Store, Me.Id);
            player.SetProfileField("SelectedLanguage", language);
            player.Notify("Notice-Friend-Accepted", "Other", {});
        });
    }
    EXPECT_THAT(told, ElementsAre("قبل Other طلب صداقتك!", "Other ने आपका मित्रता अनुरोध स्वीकार किया!",
                                  "Other accepted your friend request!"));
}

TEST_F(Friends, TheOtherTokenFieldIsRefused) {
    EXPECT_EQ(Call(Me, "AddFriend", {{"OtherPlayerId", Other.Id}}).Status, 401);
}

TEST_F(Friends, OneselfAndBlockedPlayersCannotBeAsked) {
    EXPECT_EQ(Add(Me, Me), refusals::NotAllowed);
    // Other does the blocking, yet the two checks below show that it stops requests in both
    // directions.
    EXPECT_EQ(Ask(Other, "ReportAndBlock",
                  {{"otherPlayerId", Me.Id}, {"otherPlayerName", "Myself"}, {"reason", "-1"}})
                  .Status,
              200);
    EXPECT_EQ(Add(Me, Other), refusals::NotAllowed);
    EXPECT_EQ(Add(Other, Me), refusals::NotAllowed);
}

TEST_F(Friends, RejectingWithdrawingAndRemovingLeaveNoTrace) {
    const server::PlayerPaths mine(Me.Id), theirs(Other.Id);
    Add(Me, Other);
    EXPECT_EQ(Ask(Other, "RejectFriendRequest", {{"RequestId", Me.Id}}).Status, 200);
    // Rejecting a request that is already gone still succeeds, whereas accepting one is refused.
    EXPECT_EQ(Ask(Other, "RejectFriendRequest", {{"RequestId", Me.Id}}).Status, 200);
    EXPECT_THAT(Requests(Other), IsEmpty());
    // The sender keeps a record of the request too, and it must go along with the receiver's.
    EXPECT_FALSE(Store.Tree.Exists(mine.SentRequests() / Other.Id));

    // The sender withdraws by removing.
    Add(Me, Other);
    EXPECT_EQ(Ask(Me, "RemoveFriend", {{"FriendUid", Other.Id}}).Status, 200);
    EXPECT_THAT(Requests(Other), IsEmpty());
    EXPECT_EQ(Accept(Other, Me), refusals::NoSuchRequest);

    Add(Me, Other);
    Accept(Other, Me);
    EXPECT_EQ(Ask(Other, "RemoveFriend", {{"FriendUid", Me.Id}}).Status, 200);
    EXPECT_THAT(FriendIds(Me), IsEmpty());
    EXPECT_EQ(StatsOf(Me).Friends, 0);
    EXPECT_EQ(StatsOf(Other).Friends, 0);
    EXPECT_EQ(BestFriendOf(Me), "");
    // The whole node must be gone for both players, not just its entries.
    EXPECT_FALSE(Store.Tree.Exists(mine.Data / "FriendsRequests"));
    EXPECT_FALSE(Store.Tree.Exists(theirs.Data / "FriendsRequests"));
}

TEST_F(Friends, BlockingEndsFriendshipAndRequestsAndKeepsTheReason) {
    const TestPlayer third = NewPlayer("Third");
    Add(Me, Other);
    Accept(Other, Me);
    Add(Other, Me);
    // Third has nothing to do with the block, so this request must outlive it.
    Add(third, Me);
    ASSERT_EQ(
        Ask(Me, "ReportAndBlock", {{"otherPlayerId", Other.Id}, {"otherPlayerName", "Rude"}, {"reason", "2"}})
            .Status,
        200);
    const server::PlayerPaths mine(Me.Id);
    // The list is keyed by the blocked player's id and holds the name sent with the report, here
    // "Rude" rather than the display name "Other".
    EXPECT_EQ(Store.Tree.Read<std::string>(mine.BlockList() / Other.Id), "Rude");
    EXPECT_THAT(FriendIds(Me), IsEmpty());
    EXPECT_THAT(FriendIds(Other), IsEmpty());
    EXPECT_EQ(StatsOf(Other).Friends, 0);
    ASSERT_EQ(Requests(Me).size(), 1u);
    EXPECT_EQ(Requests(Me)[0].RequestId, third.Id);
    // The reason arrives as the text "2" but is stored as a number, hence no quotes around the 2
    // in the pattern.
    EXPECT_EQ(Store.Sql.QueryInteger("SELECT count(*) FROM reports WHERE form = 'ReportAndBlock' AND "
                                     "fields LIKE '%\"Reason\":2%'"),
              1);
    EXPECT_EQ(Ask(Me, "ReportAndBlock", {{"otherPlayerId", Other.Id}, {"reason", "101"}}).Status, 400);
    EXPECT_EQ(Ask(Me, "ReportAndBlock", {{"otherPlayerId", Me.Id}, {"reason", "1"}}).Status, 400);

    // Only the player's own entries can be taken out, and nothing put in.
    EXPECT_FALSE(Writes(Me, mine.BlockList() / third.Id, base::ToJsonValue(std::string("x"))));
    EXPECT_FALSE(Writes(Other, mine.BlockList() / Other.Id, base::JsonValue()));
    // Writing an empty value removes the entry, and with it the block: the request at the end goes
    // through again.
    EXPECT_TRUE(Writes(Me, mine.BlockList() / Other.Id, base::JsonValue()));
    EXPECT_FALSE(Store.Tree.Exists(mine.BlockList() / Other.Id));
    EXPECT_EQ(Add(Me, Other), refusals::RequestSent);
}

TEST_F(Friends, TheLimitStopsNewFriendsOnBothSides) {
    Store.Transact([&] {
        server::Player me(Store, Me.Id);
        me.Stats.FriendsLimit = 1;
        me.Save();
    });
    const TestPlayer third = NewPlayer("Third");
    Add(Me, Other);
    // Sent while Me still has room, so that a request is waiting when the limit is reached.
    Add(third, Me);
    EXPECT_EQ(Accept(Other, Me), 200);
    // With a limit of 1 and Other as a friend, Me can neither ask nor accept, although third has
    // room.
    EXPECT_EQ(Add(Me, third), refusals::LimitReached);
    EXPECT_EQ(Accept(Me, third), refusals::LimitReached);
    Add(Other, third);
    Add(third, Other);
    EXPECT_EQ(Add(third, Me), refusals::RequestSent);
    // Clears the waiting request, so that the limit alone is left to refuse the next call.
    Ask(Me, "RejectFriendRequest", {{"RequestId", third.Id}});
    EXPECT_EQ(Ask(Me, "AddFriend", {{"OtherPlayerId", third.Id}}).Status, refusals::LimitReached);
}

TEST_F(Friends, TheBestFriendHasTheHighestScore) {
    const TestPlayer third = NewPlayer("Third");
    // Other is a non-const member and third is const, so without as_const the two pointers would
    // differ in type and the braced list would not compile.
    for (const TestPlayer* other : {&std::as_const(Other), &third}) {
        Add(Me, *other);
        Accept(*other, Me);
    }
    EXPECT_EQ(BestFriendOf(Me), Other.Id);
    Store.Transact([&] { Store.Tree.Write(server::PlayerPaths(Me.Id).Friends() / third.Id / "Score", 5); });
    // Removing the best friend makes the server choose again, and third is the one left.
    Ask(Me, "RemoveFriend", {{"FriendUid", Other.Id}});
    EXPECT_EQ(BestFriendOf(Me), third.Id);
    // A friend reads the score of the friendship with them, and no other.
    EXPECT_TRUE(server::Rules::MayRead(third.Id, server::PlayerPaths(Me.Id).Friends() / third.Id / "Score"));
    EXPECT_FALSE(server::Rules::MayRead(third.Id, server::PlayerPaths(Me.Id).Friends() / Other.Id / "Score"));
}

TEST_F(Friends, APlayerRaisesHisScoreOfAFriendshipByOneAndTouchesNothingElse) {
    Add(Me, Other);
    Accept(Other, Me);
    const server::Path entry = server::PlayerPaths(Me.Id).Friends() / Other.Id;
    const base::JsonValue stored = Store.Tree.Get(entry);
    const int score = Store.Tree.Read<int>(entry / "Score");
    const auto number = [](int value) { return *base::JsonValue::Parse(std::to_string(value)); };
    // The new score is measured against the stored one. From 0, for example, 2 and -1 are refused
    // and 1 is allowed.
    EXPECT_FALSE(Writes(Me, entry / "Score", number(score + 2)));
    EXPECT_FALSE(Writes(Me, entry / "Score", number(score - 1)));
    EXPECT_TRUE(Writes(Me, entry / "Score", number(score + 1)));
    EXPECT_EQ(Store.Tree.Read<int>(entry / "Score"), score + 1);
    // Neither a friendship that is not there, nor anything else of one that is.
    EXPECT_FALSE(Writes(Me, server::PlayerPaths(Me.Id).Friends() / "stranger" / "Score", number(1)));
    // The stored score is now score + 1, so this is a correct step of one. It is refused because
    // the entry belongs to Me, not Other.
    EXPECT_FALSE(Writes(Other, entry / "Score", number(score + 2)));
    // The copy matches the stored entry except for the added field, so what is refused is writing
    // the entry as a whole.
    base::JsonValue forged = Store.Tree.Get(entry);
    forged.Set("Extra", 1);
    EXPECT_FALSE(Writes(Me, entry, forged));
    EXPECT_NE(stored, Store.Tree.Get(entry));
}

TEST_F(Friends, ADeletedPlayerLeavesTheFriendsAndRequestsOfOthers) {
    const TestPlayer third = NewPlayer("Third");
    Add(Me, Other);
    Accept(Other, Me);
    Add(Me, third);
    // Asked in both directions, so that third may keep neither a received nor a sent request
    // naming Me.
    Add(third, Me);
    ASSERT_EQ(Call(Me, "DeleteProfile", {}, "a-key").Status, 200);
    EXPECT_THAT(FriendIds(Other), IsEmpty());
    EXPECT_EQ(StatsOf(Other).Friends, 0);
    EXPECT_EQ(BestFriendOf(Other), "");
    EXPECT_THAT(Requests(third), IsEmpty());
    EXPECT_FALSE(Store.Tree.Exists(server::PlayerPaths(third.Id).Data / "FriendsRequests"));
}

}  // namespace

namespace {

TEST_F(Friends, TheSeedGivesBotsFriendsAndRequests) {
    const server::PlayerPaths bot("bot000");
    EXPECT_THAT(Store.Tree.Keys(bot.Friends()), ElementsAre("bot003", "bot006", "bot012"));
    // Read from the other bot's side, as the seed has to write both halves of a friendship.
    EXPECT_EQ(Store.Tree.Read<int>(server::PlayerPaths("bot003").Friends() / "bot000" / "Score"), 40);
    // The count is stored apart from the entries and must agree with the three keys above.
    EXPECT_EQ(Store.Tree.Read<Pelvar::ProfileStats>(bot.Stats).Friends, 3);
    EXPECT_EQ(Store.Tree.Read<std::string>(bot.MiniProfile / "BestFriend"), "bot003");
    EXPECT_THAT(Store.Tree.Keys(bot.Requests()), ElementsAre("bot004"));
}

}  // namespace
