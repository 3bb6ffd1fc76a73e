// The VIP room handler against a scripted room service, from the lobby into a room and out.
#include <algorithm>

#include "game/GameTest.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "hosted/rooms/RoomClient.h"
#include "support/ScriptedRoom.h"

namespace Pelvar {
namespace {

using namespace hosted::room_event;
namespace request = hosted::room_request;

// Plays the room service's part towards the handler: a test delivers events or calls as the
// service would, then looks at the requests that the game sent back and at the handler's state.
// There is no server and no second device; the other players exist as entries in the events.
class VipRoomHandler : public GameTest {
protected:
    // The mode is set before the connection is made, so that the handler of VIP rooms is the one
    // to answer the events. Each test then starts in the lobby with one JoinLobby request already
    // sent.
    VipRoomHandler() {
        Driver.StartGame();
        Flow("home");
        MatchInHand::Instance()->GameMode = MatchInHand::OnlineGameMode::VIP;
        PhotonManager::Instance()->ConnectToPhoton();
        Deliver(Connected{});
        Deliver(JoinedLobby{});
    }

    // The short wait gives the game time to take the event in, so a test can check its effect on
    // the next line.
    void Deliver(hosted::RoomEvent event) {
        Service.Deliver(std::move(event));
        Do("wait 0.2");
    }

    template <class Request>
    std::vector<Request> Sent() const {
        // Holds everything sent since the fixture was built, so the counts in the tests add up: a
        // second CreateRoom makes two.
        return Service.RequestsOf<Request>();
    }

    static VIPPhotonManager& Vip() { return *VIPPhotonManager::Instance(); }
    static const std::string& Table() { return GameStatics::Data().VIPTiers.front().Id; }
    // The player's details as JSON. The same text serves as nickname and as seat entry, which is
    // how a seat can be matched to its player.
    static std::string Nick(const std::string& userId) {
        return base::ToJson(PlayerBasicInfo(userId, userId, ""));
    }

    /// A waiting room of two that `master` made, and which this device joins as actor 2.
    void JoinRoomOfTwo(hosted::RoomProperties properties) {
        // The device's own id and nickname come from the room client, so the handler can tell
        // which of the two players it is itself.
        hosted::Room room{.Name = "123456", .Properties = std::move(properties), .MasterActor = 1};
        room.Players = {
            {1, "master", Nick("master"), {}},
            {2, hosted::RoomClient::Instance().UserId, hosted::RoomClient::Instance().NickName, {}}};
        Deliver(JoinedRoom{room, 2});
    }

    // Properties that the handler accepts, for a test to spoil one at a time. All four seats are
    // written, even though type 0 is a room of two.
    hosted::RoomProperties SoundRoom() const {
        return {{RoomKeys::Tier, Table()},
                {RoomKeys::GameType, 0},
                {VipRoom::Password, VipRoom::PublicPassword},
                {VipRoom::GameStarted, false},
                {VipRoom::ConfirmedPlayersArray, VipRoom::WriteSeats({Nick("master"), "", "", ""})}};
    }

    // A member, and so built before the constructor's body runs: the scripted service is in place
    // when the body connects.
    const test::ScriptedRoom Service;
};

TEST_F(VipRoomHandler, EntersTheNamedLobby) {
    const auto lobbies = Sent<request::JoinLobby>();
    ASSERT_EQ(lobbies.size(), 1u);
    EXPECT_EQ(lobbies[0].Name, VipRoom::LobbyName);
}

TEST_F(VipRoomHandler, ARoomThatCannotBeMadeTakesTheLoadingDownAndSaysSo) {
    Vip().CreateRoom(false);
    Do("wait 0.3");
    // Shows that the panel was up, without which its absence after the failure would prove
    // nothing.
    EXPECT_TRUE(Shows("LoadingPanel"));
    Deliver(JoinFailed{hosted::RoomError::NameTaken, "taken"});
    Do("wait 0.5");
    EXPECT_FALSE(Shows("LoadingPanel"));
    EXPECT_TRUE(Shows("FailureBanner"));
}

TEST_F(VipRoomHandler, ARoomGetsItsCodeFromItsOwnPrivacy) {
    Vip().CreateRoom(true);
    // The failure ends the first attempt, so the handler is free to ask for a second room.
    Deliver(JoinFailed{hosted::RoomError::NameTaken, "taken"});
    Vip().CreateRoom(false);
    const auto made = Sent<request::CreateRoom>();
    ASSERT_EQ(made.size(), 2u);
    const auto code = [](const request::CreateRoom& room) {
        // A missing code counts as 0, which lies below the drawn range of 1000 to 9998 and so
        // fails the check of the private room.
        return hosted::FindProperty<int>(room.Options.Properties, VipRoom::Password).value_or(0);
    };
    EXPECT_GE(code(made[0]), 1000);
    EXPECT_LE(code(made[0]), 9998);
    // The server keeps the code, and the list never shows it.
    EXPECT_EQ(made[0].Options.Code, std::to_string(code(made[0])));
    EXPECT_EQ(std::ranges::count(made[0].Options.LobbyProperties, std::string(VipRoom::Password)), 0);
    // The public room carries no code left from the private one.
    EXPECT_EQ(code(made[1]), VipRoom::PublicPassword);
    EXPECT_TRUE(made[1].Options.Code.empty());
    EXPECT_EQ(made[1].Options.Name.size(), 6u);
    EXPECT_EQ(made[1].Options.MaxPlayers, 0);
}

TEST_F(VipRoomHandler, ALinkToARoomThatIsGoneLetsTheNextRoomBeMade) {
    // The fixture is in the lobby already, so the lobby is entered once more to make the handler
    // act on the link.
    Vip().AcceptedRoom = "654321";
    Vip().AcceptedGrant = "grant-of-the-link";
    Deliver(JoinedLobby{});
    ASSERT_EQ(Sent<request::JoinRoom>().size(), 1u);
    EXPECT_EQ(Sent<request::JoinRoom>()[0].Code, "grant-of-the-link");
    Deliver(JoinFailed{hosted::RoomError::NoSuchRoom, "gone"});
    // Both must be cleared. A room id left behind would send the player after the lost room again
    // instead of letting him make his own.
    EXPECT_FALSE(Vip().AcceptedRoom);
    EXPECT_TRUE(Vip().AcceptedGrant.empty());
    Vip().CreateRoom(false);
    EXPECT_EQ(Sent<request::CreateRoom>().size(), 1u);
}

TEST_F(VipRoomHandler, LeavesARoomWhosePropertiesAreNotSound) {
    hosted::RoomProperties properties = SoundRoom();
    // Five entries where a room has four seats; everything else is as it should be, so the seats
    // alone are the reason to leave.
    properties[VipRoom::ConfirmedPlayersArray] = "{\"playersInfo\":[\"\",\"\",\"\",\"\",\"\"]}";
    JoinRoomOfTwo(properties);
    EXPECT_EQ(Sent<request::LeaveRoom>().size(), 1u);
    EXPECT_FALSE(Vip().CurrentJoinedRoom);
}

TEST_F(VipRoomHandler, LeavesARoomWhoseMatchHasBegun) {
    hosted::RoomProperties properties = SoundRoom();
    properties[VipRoom::GameStarted] = true;
    JoinRoomOfTwo(properties);
    EXPECT_EQ(Sent<request::LeaveRoom>().size(), 1u);
}

TEST_F(VipRoomHandler, SeatCallsHoldEachPlayerToHisOwnSeat) {
    JoinRoomOfTwo(SoundRoom());
    ASSERT_TRUE(Vip().CurrentJoinedRoom);
    // A reference to the live seats, so each check after a wait sees them as the calls have left
    // them.
    const auto& seats = PhotonManager::Instance()->BufferedPlayers;
    const std::string me = hosted::RoomClient::Instance().NickName;

    // The first number is the actor who sends the call. The arguments are the player's details,
    // the place on the board and the actor to be seated.
    Service.Call(1, "WaitingRoom", "SeatPlayer", {Nick("master"), 0, 1});
    // The master seats this device, and another actor in his own name.
    Service.Call(1, "WaitingRoom", "SeatPlayer", {me, 2, 2});
    Service.Call(1, "WaitingRoom", "SeatPlayer", {Nick("master"), 2, 2});
    // Places beyond a room of two.
    Service.Call(2, "WaitingRoom", "SeatPlayer", {me, 1, 2});
    Service.Call(2, "WaitingRoom", "SeatPlayer", {me, 9, 2});
    Do("wait 0.2");
    // Of the five calls just the first was allowed. Place 2 is seat 1 in a room of two, and it is
    // still free after the four refused ones.
    EXPECT_EQ(seats[0].ActorNumber, 1);
    EXPECT_TRUE(seats[1].IsFree());

    // The same seating as the master tried above, now sent by the player himself, is accepted.
    Service.Call(2, "WaitingRoom", "SeatPlayer", {me, 2, 2});
    // Nobody but the master frees another's seat.
    Service.Call(2, "WaitingRoom", "UnseatPlayer", {0});
    Do("wait 0.2");
    EXPECT_EQ(seats[0].ActorNumber, 1);
    EXPECT_EQ(seats[1].ActorNumber, 2);

    // The taken seat stays his who took it first.
    Service.Call(1, "WaitingRoom", "SeatPlayer", {Nick("master"), 2, 1});
    Do("wait 0.2");
    EXPECT_EQ(seats[1].ActorNumber, 2);
    // Unseating goes by the seat's index and not by its place: 1 here frees the seat that was
    // taken as place 2.
    Service.Call(1, "WaitingRoom", "UnseatPlayer", {1});
    Do("wait 0.2");
    EXPECT_TRUE(seats[1].IsFree());
}

TEST_F(VipRoomHandler, OnlyASeatedLeaverBreaksAMatchThatIsStarting) {
    JoinRoomOfTwo(SoundRoom());
    // Puts the game at the point where the match is starting, which is when a player's leaving
    // matters.
    MatchInHand::Instance()->InGame = true;
    Deliver(PlayerEntered{{3, "visitor", Nick("visitor"), {}}});
    Deliver(PlayerLeft{3, 1});
    // A match that cannot start gives up after some ten seconds and leaves the room.
    Do("wait 12");
    EXPECT_TRUE(Sent<request::LeaveRoom>().empty());

    // The master holds seat 0 by the room's properties, so his going does break the start. The
    // second number is the master after the leaving, now this device.
    Deliver(PlayerLeft{1, 2});
    Do("wait 12");
    EXPECT_EQ(Sent<request::LeaveRoom>().size(), 1u);
}

}  // namespace
}  // namespace Pelvar
