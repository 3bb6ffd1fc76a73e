/*
 * Runs online matches against a simulated room service, with the test delivering the other
 * players' calls, streams and departures and reading back what this device sent. The number given
 * to Begin, Enter or Start is this device's seat; seat 0 makes it the master, while other seats
 * watch or wait for him. Calls name their sender by actor, which is one more than the seat in
 * these rooms, and much of what is checked is whether a sender was entitled to the call.
 */
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "game/OnlineMatchTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/seats/PlayerInstantiator.h"

namespace Pelvar {
namespace {

using namespace hosted;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST_F(OnlineMatchTest, TheMasterStartsOnceWhenEachPlayerHasReportedForHimself) {
    Enter(GamePlayType::FreeForAll, 0);
    // Actor 2 reports twice and must not fill two places.
    for (const int actor : {2, 2, 3}) service->Call(actor, "Match", "SetReadyPlayers", {actor, true});
    // Actor 3 speaks for actor 4, then for an actor that does not exist, and at last tries to
    // start the match without being the master. None of this may replace the missing report from
    // actor 4.
    service->Call(3, "Match", "SetReadyPlayers", {4, true});
    service->Call(3, "Match", "SetReadyPlayers", {-2000, true});
    service->Call(3, "Match", "StartGame");
    Driver.Wait(5);
    EXPECT_FALSE(Match().IsStarted());

    service->Call(4, "Match", "SetReadyPlayers", {4, true});
    AwaitFirstTurn();
    EXPECT_THAT(service->Sent("StartGame"), SizeIs(1));
    EXPECT_FALSE(RoomClient::Instance().CurrentRoom()->IsVisible);
}

TEST_F(OnlineMatchTest, EverySeatSeesItselfAtTheBottomAndTheOthersClockwise) {
    Begin(GamePlayType::Teams, 1);
    std::vector<std::string> places;
    for (const auto& panel : Match().PlayerInfoUi) places.push_back(panel->GetNode().Name);
    // Listed by seat: from seat 1 at the bottom, seat 2 sits left, seat 3 on top and seat 0 right.
    EXPECT_THAT(places, ElementsAre("RightSeat", "OwnSeat", "LeftSeat", "TopSeat"));
    EXPECT_EQ(Panel(0).PlayerName->Text(), "Name1");
    // The left base line appears low on the screen, so the view itself is turned and not just the
    // panels.
    EXPECT_LT(Striker().Cam->WorldToScreen({-10.5f, 0}).y, 350);

    // A tie between the teams is lost by both.
    Panel(0).PlayerTotalScore = Panel(3).PlayerTotalScore = 50;
    EXPECT_FALSE(Match().HasPlayerWon());
    Panel(1).PlayerTotalScore = 5;
    EXPECT_TRUE(Match().HasPlayerWon());
}

TEST_F(OnlineMatchTest, ThreePlayersMoveUpSoThatEveryTurnHasAnOwner) {
    Join(GamePlayType::FreeForAll, Master, 1);
    const auto hub = PhotonManager::Instance();
    hub->SetIndex(2);
    // Seat 0 stays empty, so the others each move up by one and this device goes from index 2 to
    // 1.
    hub->BufferedPlayers = {{{},
                             {1, -1, PlayerType::botPlayer, {"bot001", "First", "1#1#---"}},
                             {2, Master},
                             {3, -1, PlayerType::botPlayer, {"bot002", "Last", "1#3#---"}}}};
    LoadMatch();
    service->Call(Master, "Seats", "InitPlayers");
    AwaitFirstTurn();

    EXPECT_EQ(Match().MyIndex(), 1);
    EXPECT_EQ(Panel(0).PlayerName->Text(), "First");
    EXPECT_EQ(Panel(2).PlayerName->Text(), "Last");
    // One full round from the first turn on; a gap among the seats would leave a turn that nobody
    // plays.
    for (const int seat : {1, 2, 0}) Await([=] { return Turn() == seat; }, "the next turn", 200);
}

TEST_F(OnlineMatchTest, ShotsThatArriveTogetherStillCountForTheirOwnSeats) {
    Begin(GamePlayType::FreeForAll, 3);
    // The black's slow fall was announced before the queen's quick one, so it does not cover her.
    ShotBy(1, {{Black, 0.35f}, {Queen, 0.1f}});
    // An empty shot hands the turn on. The four shots arrive without a pause, so the falls of the
    // first must still go to seat 0 although later shots are already waiting.
    ShotBy(1, {});
    ShotBy(2, {{White, 0.2f}});
    ShotBy(2, {});
    Await([] { return Turn() == 2; }, "the third seat's turn", 10);

    // The black gives seat 0 its 5 and the white gives seat 1 its 10; the queen was not covered
    // and adds nothing.
    EXPECT_THAT(Scores(), ElementsAre(5, 10, 0, 0));
    EXPECT_FALSE(Match().IsRedScored());
}

TEST_F(OnlineMatchTest, ForgedCallsAndSeatsChangeNothing) {
    Begin(GamePlayType::FreeForAll, 3);
    // Drag and seats are noted before the forged calls, to be compared once they have all been
    // handled.
    const float drag = Striker().RStrike->Drag;
    const auto seats = PlayerInstantiator::Instance()->PlayersInfo;
    // It is seat 0's turn, so actor 2 may neither shoot nor change turns.
    ShotBy(2, {{White, 0.2f}});
    service->Call(2, "Match", "ChangeTurnsViaRPC");
    service->Deliver(room_event::Called{Master, {"Match", "ChangeTurnsViaRPC"}, true});
    service->Call(2, "Match", "IntentionalLeave", {3});
    service->Call(2, "Match", "IntentionalLeave", {99});
    // Nobody has asked for a forfeit, so there is nothing to accept.
    service->Call(2, "Match", "AcceptFriendlyForfeit", {1});
    service->Call(2, "Match", "RequestFriendlyForfeit");
    service->Call(2, "Powder", "Tap", {3});
    service->Call(Master, "Powder", "Tap", {3});
    // Even the master's powder calls come too late once play has begun.
    service->Call(Master, "Powder", "ForceBeginGame");
    service->Call(2, "Seats", "InitPlayers");
    // The seat data names taken or nonexistent seats, lacks a value or carries text where a number
    // belongs.
    for (const RoomValues& data :
         std::vector<RoomValues>{{0, 0}, {7, 0}, {1, 1}, {1}, {std::string("0"), 0}}) {
        MakeSeat(2, data);
    }
    MakeSeat(Master, {3, 1}, true);
    // Three values are far too few for a record of the striker and all pucks.
    service->Deliver(room_event::Streamed{Master, {"1:1", {1, 2, 3}}});
    Driver.Wait(6);

    EXPECT_THAT(Scores(), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(Turn(), 0);
    EXPECT_FALSE(Match().HasGameEnded() || MatchInHand::Instance()->OtherPlayerIntentionallyLeft);
    EXPECT_EQ(Striker().RStrike->Drag, drag);
    EXPECT_EQ(PlayerInstantiator::Instance()->Players().size(), 4u);
    EXPECT_EQ(PlayerInstantiator::Instance()->PlayersInfo, seats);
}

TEST_F(OnlineMatchTest, AWatcherFollowsOnlyTheShootersStream) {
    Begin(GamePlayType::FreeForAll, 3);
    const auto record = [](Vec2 queen) {
        RoomValues values{Vec2{}, Vec2{}, false, 0.0f, Striker().Position(), 0.0f};
        for (const auto& puck : Match().Pucks()) {
            // The queen's place is the one thing that differs between the two records, so it shows
            // whose stream was followed.
            values.insert(values.end(), {puck->IsQueen() ? queen : puck->Position(), 0.0f});
        }
        return values;
    };
    service->Deliver(room_event::Streamed{1, {"1:1", record({7, 7})}});
    // Delivered last, so it would win if streams from players who are not on turn were accepted.
    service->Deliver(room_event::Streamed{2, {"2:2", record({-7, 7})}});
    Driver.Wait(0.2);
    EXPECT_LT(Distance(Match().RedPuck()->Position(), {7, 7}), 0.01f);
}

// The master never heard of the fall, so on the way back it must not be announced: his state says what
// counts.
TEST_F(OnlineMatchTest, AFallWhileTheShooterIsCutOffIsNotAnnouncedAfterHisReturn) {
    Begin(GamePlayType::Default, 0);
    // Saved before the connection drops, so in this state puck 7 is still on the board.
    const std::string mastersState = base::ToJson(ReconnectingSystem::GetSyncGame());
    const auto reconnection = ReconnectingSystem::Instance();
    MatchInHand::Instance()->CurrentRoom = "room";
    service->Deliver(room_event::Disconnected{});
    Driver.Step();
    reconnection->LocalReconnect();
    // Puts puck 7 into a corner pocket while the device is offline; the wait below gives it time
    // to fall.
    Do("place 7 -12.3 12.3");
    Driver.Wait(4);

    // Back as a new actor, with the other player as the master now.
    RoomPlayer me = Player(1);
    me.ActorNumber = 3;
    service->Deliver(
        room_event::JoinedRoom{{.Name = "room", .Players = {Player(2), me}, .MasterActor = 2}, 3});
    Driver.Step();
    reconnection->OnRejoinedRoom();
    Driver.Wait(1);
    service->Call(2, "Match", "_Reconnected");
    Driver.Wait(4);
    // Checked before the master's state arrives, because that state puts the puck back and the
    // fall would no longer show.
    EXPECT_THAT(service->Sent("DropPuckViaRPC"), IsEmpty());

    service->Call(2, "Match", "SyncGameRPC", {mastersState});
    Driver.Wait(1);
    EXPECT_FALSE(Match().Pucks()[7]->HasFallen);
    EXPECT_EQ(Do("flick 0 0 2")["flicked"], true) << "the turn is this device's again";
    EXPECT_THAT(service->Sent("ReleaseStriker"), SizeIs(1));
}

TEST_F(OnlineMatchTest, AForfeitEndsTheMatchOnlyAfterItWasAskedFor) {
    Begin(GamePlayType::Default, 0);
    // 105 points are not enough for the offer to appear; 110 are.
    Panel(0).PlayerTotalScore = 105;
    AwaitNextShot();
    EXPECT_FALSE(Shows("FriendlyForfeit"));

    Panel(0).PlayerTotalScore = 110;
    // The opponent's empty shot brings the turn back to this device, where the offer is expected.
    ShotBy(2, {});
    Do("until FriendlyForfeit");
    Do("tap FriendlyForfeit");
    EXPECT_THAT(service->Sent("RequestFriendlyForfeit"), SizeIs(1));
    // The same call changes nothing when no request came first; here the request has just been
    // sent.
    service->Call(2, "Match", "AcceptFriendlyForfeit", {1});
    Await([] { return Match().HasGameEnded(); }, "the end", 3);
    EXPECT_TRUE(Match().HasPlayerWon());
}

TEST_F(OnlineMatchTest, ABotPlaysOnUnderALeaversName) {
    Begin(GamePlayType::Default, 0);
    // The announcement comes before the departure itself, as it does when a player leaves on
    // purpose.
    service->Call(2, "Match", "IntentionalLeave", {1});
    service->Deliver(room_event::PlayerLeft{.Actor = 2, .MasterActor = Master});
    Await([] { return Match().IsBotsTurn(); }, "the bot's turn");
    // This device is the master, so the bot's shot goes out from here.
    Await([this] { return !service->Sent("ReleaseStriker").empty(); }, "the bot's shot");
    EXPECT_EQ(Panel(1).PlayerName->Text(), "Name2");
}

TEST_F(OnlineMatchTest, TheMasterSpendsAtMostThreeUsesOfPowder) {
    Boot();
    // Set between Boot and Start, so the stock of 5 is in place when the powder is offered; it is
    // larger than the limit, which therefore has to be what stops the fourth tap.
    PelvarPlayer::LocalStats().PowderUses = 5;
    Start(GamePlayType::Default, 0);
    Do("until SkipPowder");
    // The other player's skip must not end the master's own powdering.
    service->Call(2, "Powder", "RPCSkip");
    for (int tap = 0; tap < 4; ++tap) {
        Driver.Press({260, 460});
        Driver.Release();
    }
    AwaitFirstTurn();

    EXPECT_THAT(service->Sent("Tap"), SizeIs(3));
    // Three uses take 0.3 each off the pucks' drag and 0.2 each off the striker's.
    EXPECT_FLOAT_EQ(Match().RedPuck()->Rb->Drag, BoardNumbers::PuckDrag - 0.9f);
    EXPECT_FLOAT_EQ(Striker().RStrike->Drag, BoardNumbers::StrikerDrag - 0.6f);
}

TEST_F(OnlineMatchTest, AWaitingPlayerBeginsOnHisOwnCountdown) {
    Start(GamePlayType::Teams, 2);
    service->Call(Master, "Powder", "CallPowderDisplay");
    // At 9 the match is still waiting, and it must begin within 3 more although no skip ever comes
    // from the master.
    Driver.Wait(9);
    EXPECT_EQ(FindNode("PowderLabel")->Get<Label>()->Key(), "Wait-Team-Powder");
    EXPECT_FALSE(Shows("SkipPowder") || Match().HasGameBegun());
    Await([] { return Match().HasGameBegun(); }, "the first turn", 3);
    EXPECT_THAT(service->Sent("RPCSkip"), IsEmpty());
}

TEST_F(OnlineMatchTest, TheNemesisRevealPutsHisPanelBack) {
    Boot();
    // Must be set before the match begins, and it names the opponent in seat 1.
    PelvarPlayer::LocalMiniProfile().Nemesis = "user2";
    Begin(GamePlayType::Default, 0);
    const Node* place = FindNode("OppositePlace");
    Driver.Wait(2);
    EXPECT_TRUE(Shows("NemesisTitle"));
    // During the reveal the panel hangs elsewhere in the tree; 1.5 later it has to be back under
    // its place with its usual alpha.
    EXPECT_NE(Panel(1).GetNode().Parent(), place);
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("NemesisTitle"));
    EXPECT_EQ(Panel(1).GetNode().Parent(), place);
    EXPECT_FLOAT_EQ(Panel(1).CanvasGroup->Alpha(), 0.7f);
}

}  // namespace
}  // namespace Pelvar
