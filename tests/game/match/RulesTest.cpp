/*
 * Plays matches through the pointer from a table of strokes and compares scores, turn and pucks
 * down with what the rules should give. Each stroke ends in a flick from one tee, often after a
 * puck has been put on the line between that tee and a pocket. The geometry is written for seat 0
 * and mirrored for seat 1 at the moment of use, so it depends on whose turn it is. The tests after
 * the table cover the winner, the shrinking clock of an idle player, and how the board and the
 * seats' plates follow the turn.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/MatchTest.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using Kind = TargetPuck::PuckTypes;

/// One shot of the seat on turn, played through the pointer after placing a puck for it.
enum class Stroke {
    White,
    Black,
    Queen,
    /// Seventeen pucks in a row, which leaves one white and the queen.
    Seventeen,
    Miss,
    Foul,
    /// The striker follows a white into the pocket.
    WhiteAndFoul,
    /// A white is still rolling to a pocket long after the foul's banner has gone.
    FoulBeforeSlowWhite,
    TimeOut,
};

struct Rule {
    const char* Name;
    std::vector<Stroke> Shots;
    std::vector<int> Scores;
    int Turn;
    // A queen that still waits for her cover is not counted here: Queen alone gives 0, Queen then
    // White gives 2.
    int PucksDown;
    // True from the moment the queen is potted, covered or not, until a foul or a missed cover
    // brings her back.
    bool QueenDown = false;
    bool Ended = false;
};

class RulesTest : public MatchTest, public testing::WithParamInterface<Rule> {
protected:
    void SetUp() override { StartMatch(GameplayState::Offline); }

    void Play(Stroke shot) {
        switch (shot) {
            case Stroke::White: return Pot(Kind::White);
            case Stroke::Black: return Pot(Kind::Black);
            case Stroke::Queen: return Pot(Kind::Red);
            case Stroke::Seventeen:
                // Nine blacks and eight whites, 9 * 5 + 8 * 10 = 125 points. The last one down is
                // a white, which matters to a foul that follows.
                for (int puck = 0; puck < 17; ++puck) Pot(puck < 9 ? Kind::Black : Kind::White);
                return;
            case Stroke::Miss: return Shoot(FarPocket, 1.5f);
            case Stroke::Foul: return Shoot(NearPocket, 2);
            case Stroke::WhiteAndFoul:
                // The white lies so close to the pocket, and the pull is so strong, that the
                // striker goes in behind it.
                PlaceBefore(NearPocket, Kind::White, 1.2f);
                return Shoot(NearPocket, 7);
            case Stroke::FoulBeforeSlowWhite: {
                // Without drag, 12 units at speed 2 take about six seconds, so the white falls
                // well after the striker has. It must still count for this shot, and not for the
                // opponent's turn.
                TargetPuck& puck = PlaceBefore(FarPocket, Kind::White, 12);
                puck.Rb->Drag = 0;
                puck.Rb->Velocity = (Turned(FarPocket) - puck.Position()).Normalized() * 2;
                return Shoot(NearPocket, 2);
            }
            // Nobody flicks, so the wait lasts until the clock itself passes the turn.
            case Stroke::TimeOut: return AwaitNextShot();
        }
    }

private:
    // As seat 0 sees them.
    static constexpr Vec2 Tee{-6, -10.5f};
    static constexpr Vec2 NearPocket{-12.3f, -12.3f};
    static constexpr Vec2 FarPocket{-12.3f, 12.3f};

    // Seat 1 sits opposite, so its points are the same ones turned by half a circle: the tee (-6,
    // -10.5) becomes (6, 10.5). The turn is read at each call, so convert points before the shot
    // that may pass it.
    static Vec2 Turned(Vec2 point) { return Turn() == 0 ? point : -point; }

    // Moves a remaining puck of this kind onto the line from the pocket to the tee, so that a
    // straight shot at the pocket meets it. With FarPocket and distance 3, seat 0's puck lands at
    // about (-11.5, 9.4) and seat 1's at (11.5, -9.4).
    TargetPuck& PlaceBefore(Vec2 pocket, Kind kind, float distance) {
        // A returned puck is out of play for a moment.
        Driver.Wait(0.5);
        const auto& pucks = Match().RemainingPucks();
        const auto found = std::ranges::find(pucks, kind, [](const auto& puck) { return puck->PuckType; });
        // A table row that asks for more pucks of a kind than are left fails here with a clear
        // message, instead of dereferencing the end of the list.
        if (found == pucks.end()) throw driver::Failure("no such puck is left");
        (*found)->GetNode().SetPosition(Turned(pocket + (Tee - pocket).Normalized() * distance));
        return **found;
    }

    void Pot(Kind kind) {
        PlaceBefore(FarPocket, kind, 3);
        Shoot(FarPocket, 4);
    }

    // The pull points away from the pocket, as the striker flies opposite to it. For NearPocket
    // and strength 2, seat 0 pulls by about (1.92, 0.55). Waiting for the next shot before
    // returning keeps the strokes of a row from overlapping.
    void Shoot(Vec2 pocket, float strength) {
        const Vec2 drag = Turned((Tee - pocket).Normalized() * strength);
        Do(fmt::format("flick {} {} {}", Turned(Tee).x, drag.x, drag.y));
        AwaitNextShot();
    }
};

TEST_P(RulesTest, HoldsForRealShots) {
    const Rule& rule = GetParam();
    for (const Stroke shot : rule.Shots) Play(shot);
    Driver.Wait(2);

    EXPECT_EQ(Scores(), rule.Scores);
    EXPECT_EQ(Turn(), rule.Turn);
    EXPECT_EQ(Match().TotalPucksInHole(), rule.PucksDown);
    EXPECT_EQ(Match().IsRedScored(), rule.QueenDown);
    EXPECT_EQ(Match().HasGameEnded(), rule.Ended);
    if (!rule.Ended) EXPECT_EQ(Panel(0).PlayerScore->Text(), std::to_string(rule.Scores[0]));

    // Every puck that is not down is listed once, and lies on the board where it can be hit.
    const bool pending = rule.QueenDown && !Match().RedInHole();
    // There are 19 pucks: nine black, nine white and the queen. A pending queen is off the board
    // but missing from the count of pucks down, so she is taken off separately: after Queen alone,
    // 19 - 0 - 1 = 18 must remain.
    EXPECT_EQ(std::ssize(Match().RemainingPucks()), 19 - rule.PucksDown - pending);
    for (const auto& puck : Match().RemainingPucks()) {
        EXPECT_FALSE(puck->HasFallen || puck->circleCollider->IsTrigger || !puck->circleCollider->Enabled());
        EXPECT_FALSE(Match().IsPuckOutOfBounds(puck->Position()));
    }
}

using enum Stroke;

// Black is worth 5, white 10 and the covered queen 50. In ASecondFoulCostsTheQueen, seat 0 reaches
// 60, the first foul takes the white (50), seat 1 misses, and the second foul takes the queen (0).
// In AFoulWithTheEighteenthFinesTheShooter the white just potted goes back, and an earlier white
// is the fine: 125 - 10 = 115, with 16 down.
const Rule Rules[] = {
    {"ScoringKeepsTheTurn", {White, Black}, {15, 0}, 0, 2},
    {"AMissPassesIt", {White, Miss, Black}, {10, 5}, 1, 2},
    {"TheQueenAloneScoresNothing", {Queen}, {0, 0}, 0, 0, true},
    {"ACoveredQueenScores", {Queen, White}, {60, 0}, 0, 2, true},
    {"AnUncoveredQueenGoesBack", {Queen, Miss}, {0, 0}, 1, 0},
    {"AFoulWithoutPointsOnlyPassesTheTurn", {Foul}, {0, 0}, 1, 0},
    {"AFoulCostsTheLastPuck", {White, Black, Foul}, {10, 0}, 1, 1},
    {"AFoulCostsAPendingQueenInstead", {White, Queen, Foul}, {10, 0}, 1, 1},
    {"AFoulInTheCoveringShotCostsBoth", {Black, Queen, WhiteAndFoul}, {5, 0}, 1, 1},
    {"ALaterFoulCostsOnlyTheCover", {Queen, White, Foul}, {50, 0}, 1, 1, true},
    {"ASecondFoulCostsTheQueen", {Queen, White, Foul, Miss, Foul}, {0, 0}, 1, 0},
    {"APuckStillRollingBelongsToItsShot", {Black, FoulBeforeSlowWhite}, {5, 0}, 1, 1},
    {"TheEighteenthPuckGoesBack", {Seventeen, White}, {125, 0}, 1, 17},
    {"AFoulWithTheEighteenthFinesTheShooter", {Seventeen, WhiteAndFoul}, {115, 0}, 1, 16},
    {"ATimeOutPassesTheTurn", {Queen, TimeOut}, {0, 0}, 1, 0},
    {"TheLastPuckEndsTheMatch", {Seventeen, Miss, Queen, White}, {125, 60}, 1, 19, true, true},
    {"AFoulOnTheLastPuckDoesNot", {Seventeen, Queen, WhiteAndFoul}, {125, 0}, 1, 17},
};

INSTANTIATE_TEST_SUITE_P(Match, RulesTest, testing::ValuesIn(Rules),
                         [](const auto& test) { return test.param.Name; });

using TurnsTest = MatchTest;

TEST_F(TurnsTest, TheHigherScoreWinsAndATieOnOneDeviceGoesToTheFirstSeat) {
    StartMatch(GameplayState::Offline);
    Panel(0).PlayerTotalScore = Panel(1).PlayerTotalScore = 40;
    EXPECT_TRUE(Match().HasPlayerWon());
    Panel(1).PlayerTotalScore = 45;
    EXPECT_FALSE(Match().HasPlayerWon());
    EXPECT_EQ(Match().WinnerIndex(), 1);
}

TEST_F(TurnsTest, AnIdlePlayersTurnsShrinkUntilHeShoots) {
    StartMatch(GameplayState::Bot);
    std::vector<int> lengths;
    for (int turn = 0; turn < 4; ++turn) {
        const double start = Time::Now();
        Await([] { return Striker().IsReturning; }, "the time-out");
        // Rounded to the nearest ten seconds, so that a second or two of delay around the turn
        // does not matter: 31.4 becomes 30.
        lengths.push_back(RoundToInt(static_cast<float>(Time::Now() - start) / 10) * 10);
        Await([] { return Turn() == 1; }, "the bot's turn");
        // The striker must have finished returning as well, or the next round's first wait would
        // end at once and record a length of 0.
        Await([] { return Turn() == 0 && !Striker().IsReturning; }, "the player's turn", 200);
    }
    EXPECT_THAT(lengths, ElementsAre(30, 30, 30, 10));

    Await([this] { return driver::BoardHand(Driver).MayShoot(); }, "the striker");
    ASSERT_TRUE(driver::BoardHand(Driver).FlickBestShot());
    AwaitNextShot();
    // One real shot restores the full 30 seconds after the turn that had shrunk to 10.
    EXPECT_EQ(Match().TimerAmount()[0], 30);
}

TEST_F(TurnsTest, TheBoardTurnsToThePlayerOnTurn) {
    GameManager::SetRotateBoardEnabled(true);
    StartMatch(GameplayState::Offline);
    // Nobody shoots, so each wait is a time-out: the first hands the board to the second player,
    // the second hands it back.
    for (const float degrees : {180.0f, 0.0f}) {
        AwaitNextShot();
        EXPECT_NEAR(DeltaAngle(Striker().Cam->GetNode().Rotation(), degrees), 0, 0.01f);
    }
}

// Whichever way the board faces, the plate that is lit is the one at the striker's line.
TEST_F(TurnsTest, TheLitPlateIsTheOneBesideTheStriker) {
    GameManager::SetRotateBoardEnabled(true);
    StartMatch(GameplayState::Offline);
    const auto check = [this](const std::string& when) {
        Driver.Wait(0.6);
        // On the screen, in its units.
        const float striker = Striker().Cam->WorldToScreen(Striker().Position()).y;
        // Measured on the screen, because the camera's rotation moves the striker's line there
        // while the plates are laid out in screen units.
        const auto away = [&](int seat) {
            return std::abs(Panel(seat).GetNode().WorldRect().Center().y - striker);
        };
        EXPECT_LT(away(Turn()), away(1 - Turn())) << when << ", the striker at " << striker;
        EXPECT_GT(Panel(Turn()).CanvasGroup->Alpha(), Panel(1 - Turn()).CanvasGroup->Alpha()) << when;
    };
    check("at the start");
    AwaitNextShot();
    check("on the second player's turn");
    AwaitNextShot();
    check("on the first player's turn again");
    // This makes it the second player's turn again. Once the rotation is off, his striker is at
    // the far side of the screen, and the lit plate has to be the one there.
    AwaitNextShot();
    Do("tap RotateToggle");
    check("with the rotation switched off");
}

TEST_F(TurnsTest, SwitchingTheRotationOffGivesTheFirstPlayersViewBack) {
    StartMatch(GameplayState::Offline);
    const Node& camera = Striker().Cam->GetNode();
    // A copy taken before the board turns, whereas `camera` is a reference and shows the later
    // state.
    const Vec2 start = camera.Position();
    AwaitNextShot();
    Do("tap RotateToggle");
    Driver.Wait(0.5);
    EXPECT_NEAR(DeltaAngle(camera.Rotation(), 0), 0, 0.01f);
    EXPECT_LT(Distance(camera.Position(), start), 0.01f);
}

}  // namespace
}  // namespace Pelvar
