/*
 * Feeds calls and stream records from other players into an online match and checks how discs,
 * scores and timers respond. The first two tests put this device in seat 1, watching the master
 * shoot from seat 0; the last makes it the master, running bots on the other three seats to the
 * end of the match.
 */
#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/OnlineMatchTest.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/MatchBoard.h"

namespace Pelvar {
namespace {

using namespace hosted;
using testing::SizeIs;

using OnlineDiscsTest = OnlineMatchTest;

TEST_F(OnlineDiscsTest, AWatcherKeepsTheFormationUntilTheStreamSpeaksAndThenShowsTheAim) {
    Begin(GamePlayType::Default, 1);
    Driver.Wait(1);
    // Six values for the striker come first, among them the force, the flag that shows the aim and
    // the position; each puck then adds its position and one more number.
    RoomValues record{Vec2{0, 10}, Vec2{}, true, 0.0f, Vec2{4, -10.5f}, 0.0f};
    for (const auto& puck : Match().Pucks()) {
        EXPECT_LT(Distance(puck->GetNode().LocalPosition(), puck->SpotOnBoard), 0.01f);
        record.insert(record.end(), {puck->Position(), 0.0f});
    }

    service->Deliver(room_event::Streamed{Master, {"1:1", record}});
    Driver.Wait(0.3);
    EXPECT_TRUE(FindNode("Aim")->ActiveSelf());
    EXPECT_LT(Distance(Striker().StrikerRenderer->Position(), {4, -10.5f}), 0.01f);

    service->Call(Master, "Striker", "ReleaseStriker", {Vec2{0, 10}});
    Driver.Wait(5);
    EXPECT_FALSE(FindNode("Aim")->ActiveSelf());
    EXPECT_THAT(service->Sent("StartChangingTurnsViaRPC"), SizeIs(0)) << "only the shooter ends a shot";
}

TEST_F(OnlineDiscsTest, EvenTheShooterCannotSendNonsense) {
    Begin(GamePlayType::Default, 1);
    // Sent before the release, while the striker still stands in its base, so there is no shot it
    // could fall in.
    service->Call(Master, "Striker", "DropStrikerViaRPC", {0, 0.2f});
    service->Call(Master, "Striker", "ReleaseStriker", {Vec2{0, 10}});
    for (const RoomValues& fall :
         std::vector<RoomValues>{{4, 0.2f}, {-1, 0.2f}, {0, 900.0f}, {0, -1.0f}, {0}}) {
        service->Call(Master, "Striker", "DropStrikerViaRPC", fall);
        service->Call(Master, "Puck3", "DropPuckViaRPC", fall);
    }
    service->Call(Master, "Puck3", "PlayAudioViaRPC", {1, 99});
    service->Call(Master, "Striker", "SetBotStrikerViaRPC", {4, std::string("Striker_Golden")});
    // Seat 1 is not on turn, 9999 is too long and seat 7 does not exist, so the timers keep their
    // full time.
    for (const RoomValues& timer : std::vector<RoomValues>{{1, 10}, {0, 9999}, {7, 10}}) {
        service->Call(Master, "Striker", "SetTimer", timer);
    }
    // The same fall announced twice counts once: 10 points, and 18 of the 19 pucks remain.
    for (int repeat = 0; repeat < 2; ++repeat) service->Call(Master, "Puck1", "DropPuckViaRPC", {0, 0.2f});
    Driver.Wait(1);

    EXPECT_FALSE(Striker().HasFallen());
    EXPECT_EQ(Scores(), std::vector({10, 0}));
    EXPECT_THAT(Match().RemainingPucks(), SizeIs(18));
    EXPECT_THAT(Match().TimerAmount(), testing::Each(GameManager::TurnSeconds));
}

TEST_F(OnlineDiscsTest, TheMasterPlaysBotsOnEverySideToTheEndAtTheChosenTable) {
    Join(GamePlayType::FreeForAll, Master, 1);
    // The number at the end of the id picks the board's picture, here boards/7.
    MatchInHand::Instance()->SelectedTier.emplace().TierStatId = "Tier_7";
    const auto hub = PhotonManager::Instance();
    hub->SetIndex(1);
    for (const int seat : {0, 2, 3}) {
        hub->BufferedPlayers[seat] = {
            seat, -1, PlayerType::botPlayer, {fmt::format("bot00{}", seat), "Bot", "1#1#---"}};
    }
    hub->BufferedPlayers[1] = {1, Master};
    LoadMatch();
    service->Call(Master, "Seats", "InitPlayers");
    AwaitFirstTurn();
    EXPECT_EQ(MatchBoard::Instance()->GameBoard->GetSprite().Name(), "boards/7");

    EXPECT_EQ(Do("autoplay")["ended"], true);
    EXPECT_GT(Scores()[1], 0) << "the player on the left side";
    EXPECT_GT(Scores()[3], 0) << "the bot on the right side";
}

}  // namespace
}  // namespace Pelvar
