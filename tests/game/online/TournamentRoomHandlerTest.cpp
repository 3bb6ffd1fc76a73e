// The tournament room handler against a scripted room service, from its lobby into a room of two.
#include <algorithm>

#include "game/GameTest.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "hosted/rooms/RoomClient.h"
#include "support/ScriptedRoom.h"

namespace Pelvar {
namespace {

using namespace hosted::room_event;
namespace request = hosted::room_request;
using Handler = TournamentPhotonHandler;

// The constructor brings the game to the home screen with a cup selected, and each test then
// speaks for the room service: Deliver hands the game an event, and Sent lists the requests of one
// type made so far. The lists are never cleared, so expected counts include earlier steps.
class TournamentRoomHandler : public GameTest {
protected:
    TournamentRoomHandler() {
        Driver.StartGame();
        Flow("home");
        auto tournament = std::make_shared<TournamentInfo>();
        tournament->TournamentId = "cup";
        tournament->Data.Tier = GameStatics::Data().Tiers.front();
        // An hour to either side of now, so the cup is under way for the whole test.
        tournament->LobbyStats.StartDate = JDateTime::Now().AddHours(-1);
        tournament->LobbyStats.EndDate = JDateTime::Now().AddHours(1);
        MatchInHand::Instance()->SelectedTournament = tournament;
        MatchInHand::Instance()->GameMode = MatchInHand::OnlineGameMode::Tournament;
    }

    void Deliver(hosted::RoomEvent event) {
        Service.Deliver(std::move(event));
        // Gives the game time to act on the event before the test looks at its requests.
        Do("wait 0.2");
    }

    // Follows the service's order: the connection first, then the lobby. The last wait gives the
    // lobby's screen time to appear.
    void EnterLobby() {
        PhotonManager::Instance()->ConnectToPhoton();
        Deliver(Connected{});
        Deliver(JoinedLobby{});
        Do("wait 1");
    }

    template <class Request>
    std::vector<Request> Sent() const {
        return Service.RequestsOf<Request>();
    }

    std::vector<std::string> CallsSent() const {
        std::vector<std::string> methods;
        for (const auto& call : Sent<request::Call>()) methods.push_back(call.Method);
        return methods;
    }

    // Members are built before the constructor's body runs, so the scripted service is in place
    // when the game starts.
    const test::ScriptedRoom Service;
};

TEST_F(TournamentRoomHandler, QueuesInItsOwnLobbyAndBeginsWhenTheSecondPlayerIsIn) {
    EnterLobby();
    ASSERT_EQ(Sent<request::JoinLobby>().size(), 1u);
    EXPECT_EQ(Sent<request::JoinLobby>()[0].Name, "Tournament_cup");
    EXPECT_TRUE(Shows("TournamentLobbyTitle"));

    Handler::SetReady();
    Do("wait 0.2");
    EXPECT_TRUE(Handler::IsReady);
    // Getting ready must also select the cup's own tier, which the constructor took from the front
    // of the list.
    EXPECT_EQ(MatchInHand::Instance()->SelectedTier->Id, GameStatics::Data().Tiers.front().Id);
    const auto joins = Sent<request::JoinRandomRoom>();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].MaxPlayers, 2);
    EXPECT_EQ(hosted::FindProperty<int>(joins[0].Expected, RoomKeys::GameType), 0);

    // Nobody waits: this player makes the room, and no bot ever comes.
    Deliver(JoinFailed{hosted::RoomError::NoMatch, "none"});
    const auto made = Sent<request::CreateRoom>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Options.MaxPlayers, 2);
    EXPECT_TRUE(made[0].Options.Properties.contains(RoomKeys::ReadyPlayers));
    // The join request above looks for GameType, so the room has to show that key in the lobby for
    // another player's search to match it.
    EXPECT_EQ(made[0].Options.LobbyProperties, std::vector<std::string>{RoomKeys::GameType});

    // The room comes back with the properties the game asked for, and with this player as actor 1
    // and master.
    hosted::Room room{.Name = "r1", .Properties = made[0].Options.Properties, .MasterActor = 1};
    room.Players = {{1, hosted::RoomClient::Instance().UserId, hosted::RoomClient::Instance().NickName, {}}};
    Deliver(JoinedRoom{room, 1});
    EXPECT_EQ(MatchInHand::Instance()->CurrentRoom, "r1");
    EXPECT_EQ(CallsSent(), std::vector<std::string>{"AddPlayersToList"});
    // A minute alone in the room must bring no call that has "Bot" in its name.
    Do("wait 60");
    EXPECT_TRUE(std::ranges::none_of(
        CallsSent(), [](const auto& method) { return method.find("Bot") != std::string::npos; }));

    Deliver(PlayerEntered{{2, "other", "other", {}}});
    // The whole list since the start: the first call came on joining, and the other two only once
    // the second of two seats was taken.
    EXPECT_EQ(CallsSent(), (std::vector<std::string>{"AddPlayersToList", "AddPlayerToList", "BeginGame"}));
}

TEST_F(TournamentRoomHandler, LeavesAnotherLobbyForItsOwn) {
    hosted::RoomClient::Instance().Connect();
    Deliver(Connected{});
    // The test itself asks for this lobby, so it is the first of the two requests counted below,
    // and the handler's own is the second.
    hosted::RoomClient::Instance().JoinLobby("VIP");
    Deliver(JoinedLobby{});
    EXPECT_FALSE(Shows("TournamentLobbyTitle"));
    const auto lobbies = Sent<request::JoinLobby>();
    ASSERT_EQ(lobbies.size(), 2u);
    EXPECT_EQ(lobbies[1].Name, "Tournament_cup");
    Deliver(JoinedLobby{});
    Do("wait 1");
    EXPECT_TRUE(Shows("TournamentLobbyTitle"));
    // In its own lobby it stays.
    PhotonManager::Instance()->OnConnectedToMaster();
    Do("wait 0.2");
    // Still two: being told again that it is connected must not make the handler join its lobby a
    // second time.
    EXPECT_EQ(Sent<request::JoinLobby>().size(), 2u);
}

}  // namespace
}  // namespace Pelvar
