/*
 * Drives the invitation service against a server whose data lies under the test's data folder,
 * then checks the callbacks, the events and the stored tree. A challenge lives in two places, the
 * receiver's inbox and a handshake node shared by both players, and the tests play the other
 * player by writing to that tree. Answers come asynchronously, so most checks follow a Settle; a
 * check without one expects its answer within the call. The service's state is static, so a test
 * that leaves a challenge open ends it with ResetVariables.
 */
#include <gmock/gmock.h>

#include <limits>
#include <utility>

#include "engine/device/Device.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/online/invites/GameInvites.h"
#include "game/services/ServicesTest.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "hosted/Backend.h"
#include "server/store/Store.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;

GameInvitation From(const std::string& senderId, int id) {
    GameInvitation invitation;
    invitation.SenderId = senderId;
    invitation.Id = id;
    return invitation;
}

struct GameInvitesTest : ServicesTest {
    GameInvitesTest() {
        engine::Node::Create("Statics").Add<GameStatics>();
        // The remembered invitations are static and outlive a test. Ids such as 1 and 2 recur
        // between tests, and one left here could pass for known and not be raised.
        GameInvites::Invites.clear();
        GameInvites::OnInvitationReceived.Add(
            Forever, [this](const GameInvitation& invite) { Received.push_back(invite.Id); });
    }
    // The handler captures this fixture and its lifetime does not end by itself, so it has to be
    // gone before the fixture is.
    ~GameInvitesTest() override { GameInvites::OnInvitationReceived.Clear(); }

    /// A seeded player has no game of his own to say that he is online.
    static void PutOnline(const std::string& userId) {
        server::Store store({.DataFolder = engine::Device::DataFolder() / "server"});
        store.Transact([&] {
            store.Tree.Set("Users-V2/" + userId + "/ProfileData/OnlineStatus",
                           *base::JsonValue::Parse(R"({"IsOnline": true, "State": 1})"));
        });
    }

    /// Only its owner reads an inbox, so the test reads it as the server keeps it.
    static std::vector<GameInvitation> InboxOf(const std::string& userId) {
        server::Store store({.DataFolder = engine::Device::DataFolder() / "server"});
        return store.Tree
            .Read<FirebaseDatabaseClient::ArrayContainer<GameInvitation>>("Game-Invites-V2/" + userId + "/In")
            .Value;
    }

    /// The database's connection is made by the first request, and is signed in once that has come back.
    void Connect() {
        // One counter serves both success and failure: the value read does not matter, only that
        // the request has come back.
        Heard<> read;
        FirebaseDatabaseClient::GetValue<int>(
            "Users-V2/bot000/ProfileData/OnlineStatus/State", [read](int) { read.Callback()(); },
            read.Callback());
        Settle();
    }

    Lifetime Forever = Lifetime::Forever();
    std::vector<int> Received;
};

TEST_F(GameInvitesTest, EachNewInvitationIsRaisedOnceInInboxOrder) {
    GameInvites& service = GameInvites::Instance();
    service.OnInvitesListChange({From("a", 1)});
    service.OnInvitesListChange({From("a", 1), From("b", 2)});
    service.OnInvitesListChange({From("a", 1), From("b", 2), From("c", 3)});
    EXPECT_THAT(Received, ElementsAre(1, 2, 3));
    // Emptied, the inbox raises nothing and is still remembered, so nothing comes again.
    service.OnInvitesListChange({});
    EXPECT_EQ(GameInvites::Invites.size(), 3);
    // Known invitations are told by id and not by position: 3 and 2 return in another order and
    // without 1, and still nothing is raised.
    service.OnInvitesListChange({From("c", 3), From("b", 2)});
    EXPECT_THAT(Received, ElementsAre(1, 2, 3));
}

TEST_F(GameInvitesTest, ASenderWhoseIdCouldLeadElsewhereIsDropped) {
    // The sender's id becomes part of a handshake path of the form sender_receiver. A slash would
    // add a level to the path, an underscore would blur where the sender ends, and an empty id
    // names nobody, so of these four only id 4 is raised.
    GameInvites::Instance().OnInvitesListChange(
        {From("x/../y", 1), From("x_y", 2), From("", 3), From("fine", 4)});
    EXPECT_THAT(Received, ElementsAre(4));
    EXPECT_FALSE(From("a/b", 1).HasUsableSender());
}

TEST_F(GameInvitesTest, TheIdIsTheDrawPlusTheTimeWrappedAndMadePositive) {
    EXPECT_EQ(GameInvitation::MakeId(1000, 5), 1005);
    // 0x17FFFFFFF plus 1 is 0x180000000, whose low 32 bits, 0x80000000, are the least int32. It
    // has no positive counterpart in 32 bits, so it stays negative.
    EXPECT_EQ(GameInvitation::MakeId(0x1'7FFF'FFFFLL, 1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(GameInvitation::MakeId(0xFFFF'FFFFLL, 0), 1);  // -1 becomes 1
}

TEST_F(GameInvitesTest, AChallengeComesAndGoesAndAFailureBlocksNothing) {
    const std::string me = SignInAsGuest();
    Heard<> sent;
    Heard<> failed;
    // An offline friend cannot be challenged, and the next challenge can go at once.
    GameInvites::SendBasicInvite("nobody", "Tier_0", false, GamePlayType::Default, sent.Callback(),
                                 failed.Callback());
    // The challenge blocks others from the moment it is sent, before the answer that the friend is
    // offline; that failure then lifts the block.
    EXPECT_FALSE(GameInvites::CanInviteToCompetitive());
    Settle();
    EXPECT_EQ(sent.Count(), 0);
    ASSERT_EQ(failed.Count(), 1);
    EXPECT_TRUE(GameInvites::CanInviteToCompetitive());

    // Both are put online, so that the later refusal to challenge bot003 does not come from his
    // being away.
    for (const char* bot : {"bot000", "bot003"}) PutOnline(bot);
    const std::string handshake = "Game-Invites-V2/Competitive/" + me + "_bot000";
    GameInvites::SendBasicInvite("bot000", "Tier_0", true, GamePlayType::Teams, sent.Callback(),
                                 failed.Callback());
    Settle();
    ASSERT_EQ(sent.Count(), 1);
    Heard<std::shared_ptr<GameInvitation>> shared;
    FirebaseDatabaseClient::GetDataFromLocation<GameInvitation>(handshake, shared.Callback());
    Settle();
    const std::vector<GameInvitation> stored = InboxOf("bot000");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].SenderId, me);
    EXPECT_TRUE(stored[0].IsFree);
    EXPECT_EQ(stored[0].GameType, GamePlayType::Teams);
    ASSERT_NE(shared.Last(), nullptr);
    EXPECT_EQ(shared.Last()->Id, stored[0].Id);

    // One challenge at a time.
    GameInvites::SendBasicInvite("bot003", "Tier_0", false, GamePlayType::Default, {}, failed.Callback());
    EXPECT_EQ(failed.Count(), 2);

    GameInvites::ResetVariables();
    Settle();
    FirebaseDatabaseClient::GetDataFromLocation<GameInvitation>(handshake, shared.Callback());
    Settle();
    EXPECT_TRUE(InboxOf("bot000").empty());
    EXPECT_EQ(shared.Last(), nullptr);
    EXPECT_TRUE(GameInvites::CanInviteToCompetitive());

    // A failed acceptance leaves the next one possible.
    auto& connection = hosted::Backend::Instance().Connection;
    Heard<> accepted;
    failed = {};
    connection.SetNetworkAvailable(false);
    GameInvites::AcceptBasicInvite(From("bot000", 7), accepted.Callback(), failed.Callback());
    Settle();
    ASSERT_EQ(failed.Count(), 1);
    connection.SetNetworkAvailable(true);
    Settle();
    // The same invitation is accepted again with the line back. Failures stay at the 1 from the
    // offline attempt, which therefore left nothing blocked.
    GameInvites::AcceptBasicInvite(From("bot000", 7), accepted.Callback(), failed.Callback());
    Settle();
    EXPECT_EQ(failed.Count(), 1);
    ASSERT_EQ(accepted.Count(), 1);
    // The sender comes first in the key, so it begins with bot000 here and with this player's id
    // for the challenge sent above.
    FirebaseDatabaseClient::GetDataFromLocation<GameInvitation>("Game-Invites-V2/Competitive/bot000_" + me,
                                                                shared.Callback());
    Settle();
    ASSERT_NE(shared.Last(), nullptr);
    EXPECT_EQ(shared.Last()->Status, InvitationStatus::Accepted);
    GameInvites::ResetVariables();
}

TEST_F(GameInvitesTest, WithoutAnOpenChallengeNoRoomIsAnnounced) {
    Heard<> failed;
    GameInvites::SetBasicInviteReady("Room", failed.Callback());
    EXPECT_EQ(failed.Count(), 1);
}

TEST_F(GameInvitesTest, AnAnswerGivenAsSoonAsTheInvitationArrivesReachesTheSender) {
    const std::string me = SignInAsGuest();
    PutOnline("bot000");
    Connect();
    const std::string handshake = "Game-Invites-V2/Competitive/" + me + "_bot000";
    // The friend refuses the moment the invitation is in his inbox, as when another sender's is showing:
    // before the sender has heard that it was delivered.
    bool answered = false;
    Heard<InvitationFailCause> rejected;
    GameInvites::CompetitiveInviteRejected.Add(Forever, rejected.Callback());
    Heard<> sent;
    GameInvites::SendBasicInvite("bot000", "Tier_0", false, GamePlayType::Default,
                                 [&] {
                                     sent.Callback()();
                                     // The order of the conditions matters: exchange runs only
                                     // when the inbox holds the invitation, so answered stays
                                     // false if success is reported before delivery, and a second
                                     // report would write no second answer.
                                     if (InboxOf("bot000").empty() || std::exchange(answered, true)) return;
                                     FirebaseDatabaseClient::SetValue(
                                         handshake + "/Status", static_cast<int>(InvitationStatus::Rejected));
                                 },
                                 {});
    Settle();
    Settle();
    // Cleared ahead of the assertions, since a failing ASSERT leaves the function at once and the
    // subscription would outlive the test.
    GameInvites::CompetitiveInviteRejected.Clear();
    ASSERT_TRUE(answered);
    EXPECT_EQ(sent.Count(), 1);
    ASSERT_EQ(rejected.Count(), 1);
    EXPECT_EQ(rejected.Last(), InvitationFailCause::Rejected);
    EXPECT_TRUE(GameInvites::CanInviteToCompetitive());
}

TEST_F(GameInvitesTest, RefusingAnotherSenderLeavesTheAcceptedChallengeUnderWay) {
    const std::string me = SignInAsGuest();
    Connect();
    Heard<> accepted;
    GameInvites::AcceptBasicInvite(From("bot000", 7), accepted.Callback(), {});
    Settle();
    ASSERT_EQ(accepted.Count(), 1);
    // A second sender's challenge, which came while the first was being accepted, is refused.
    Heard<> refused;
    // This may touch only bot003's invitation: the listening on bot000's handshake, begun by the
    // acceptance, has to survive it.
    GameInvites::RejectBasicInvite(From("bot003", 8), refused.Callback());
    Settle();
    ASSERT_EQ(refused.Count(), 1);

    // The first sender goes on with the handshake, and is still heard.
    Heard<> waiting;
    Heard<std::string> ready;
    GameInvites::WaitForGameToStart.Add(Forever, waiting.Callback());
    GameInvites::ReadyToJoinGame.Add(Forever, ready.Callback());
    const std::string handshake = "Game-Invites-V2/Competitive/bot000_" + me;
    // The test plays the sender. The room's name is written ahead of the statuses, so that it is
    // there when ReadyToJoin is heard and the event passes it on.
    FirebaseDatabaseClient::SetValue(handshake + "/RoomName", std::string("Room_1"));
    FirebaseDatabaseClient::SetValue(handshake + "/Status", static_cast<int>(InvitationStatus::Wait));
    // Lets Wait be heard as a status of its own before the next write replaces it.
    Settle();
    FirebaseDatabaseClient::SetValue(handshake + "/Status", static_cast<int>(InvitationStatus::ReadyToJoin));
    Settle();
    GameInvites::WaitForGameToStart.Clear();
    GameInvites::ReadyToJoinGame.Clear();
    EXPECT_EQ(waiting.Count(), 1);
    ASSERT_EQ(ready.Count(), 1);
    EXPECT_EQ(ready.Last(), "Room_1");
    GameInvites::ResetVariables();
}

}  // namespace
}  // namespace Pelvar
