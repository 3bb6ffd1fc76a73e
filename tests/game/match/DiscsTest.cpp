/*
 * Plays an offline match with a simulated finger and real physics steps to check aiming, the
 * slider, collisions, the end of a turn, resyncs, sounds and the bot's search for shots. The
 * fixture starts the match, turns board points into touches and clears the board down to a chosen
 * layout. Many checks rest on pairs of values just below and just above a limit, so a change to
 * the board's measures or timings can call for new numbers here.
 */
#include <array>

#include "engine/audio/Mixer.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/MatchTest.h"
#include "game/match/board/Hole.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/bot/PelvarAiManager.h"
#include "game/match/bot/PuckAiCalculator.h"

namespace Pelvar {
namespace {

// Both points lie below the board's centre, on the side of the seat that starts; negated, they
// give the same spots on the opposite side.
constexpr Vec2 Base{0, -BoardNumbers::BaseLine};
constexpr Vec2 Knob{0, -BoardNumbers::SliderTrack};

class DiscsTest : public MatchTest {
protected:
    void SetUp() override {
        StartMatch(GameplayState::Offline);
        Driver.Wait(0.5);
    }

    // The driver takes screen points, so board points go through the striker's camera, which also
    // holds when the view is turned or widened.
    void Press(Vec2 point) { Driver.Press(Striker().Cam->WorldToScreen(point)); }
    void Move(Vec2 point) { Driver.Move(Striker().Cam->WorldToScreen(point)); }
    // Leaves the finger down, so the caller can move on, let a turn run out or release.
    void Pull(Vec2 from, Vec2 by) {
        Press(from);
        Move(from + by);
    }

    /// Leaves only as many pucks as there are positions; the first is the queen.
    static void Arrange(const std::vector<Vec2>& positions) {
        // A reference to the live list: TakeOutOfPlay shortens it, which is what ends the loop.
        // Pucks are not brought back, so a later call in the same test can keep the count or lower
        // it, and surplus positions are ignored.
        const auto& pucks = Match().RemainingPucks();
        while (pucks.size() > positions.size()) {
            TargetPuck& last = *pucks.back();
            last.SetActive(false);
            Match().TakeOutOfPlay(last);
        }
        for (std::size_t i = 0; i < pucks.size(); ++i) pucks[i]->GetNode().SetPosition(positions[i]);
    }
    // Indexes the full list and not the remaining one, so a number still means the same puck after
    // others have fallen.
    static TargetPuck& Puck(int index) { return *Match().Pucks()[index]; }

    static std::vector<Shot> Search(int side) {
        const StrikerSlider& slider = *Match().Sliders()[side];
        std::vector<Shot> shots;
        PuckAiCalculator::Calculate(Match().Holes(), Match().RemainingPucks(), slider.LimitHigh->Position(),
                                    slider.LimitLow->Position(), slider.IsHorizontal(), shots);
        return shots;
    }
};

// How often a hit sound is chosen rests on whether the last one still sounds, so on the clips' lengths: a
// missing or longer sound must not change how a seeded bot plays.
TEST_F(DiscsTest, ChoosingAHitSoundLeavesTheGamesChanceAlone) {
    struct HitSounds : PuckDisc {
        static int Pick() { return PickPuckHitSound(); }
    };
    // Braces evaluate from left to right, so the two draws come in a fixed order and can be
    // compared as a pair.
    const auto draws = [] { return std::array{Random::Range(0, 1 << 30), Random::Range(0, 1 << 30)}; };
    Random::Seed(9);
    const auto alone = draws();
    // The same seed again: had one of the five picks below drawn from Random, the pair after them
    // would differ from the pair drawn alone.
    Random::Seed(9);
    for (int hit = 0; hit < 5; ++hit) {
        const int clip = HitSounds::Pick();
        EXPECT_TRUE(clip >= 0 && clip < std::ssize(PVL_InGameAudioManager::Instance()->PuckFX));
    }
    EXPECT_EQ(draws(), alone);
}

TEST_F(DiscsTest, ADragSetsTheForceUpToALimitAndAShortOneCancels) {
    // The force is the drag reversed and doubled, so (0, -3) gives (0, 6). The drag (6, -8) is 10
    // long and would give 20, but the force stops at a length of 14, which is (-8.4, 11.2).
    for (const auto& [drag, force] : {std::pair<Vec2, Vec2>{{0, -3}, {0, 6}}, {{6, -8}, {-8.4f, 11.2f}}}) {
        Pull(Base, drag);
        EXPECT_LT(Distance(Striker().Force, force), 0.001f);
        // Back to a drag of 1.25, which is too short to shoot; the 1.35 used further down is
        // enough.
        Move(Base + Vec2{0, -1.25f});
        Driver.Release();
        EXPECT_TRUE(Striker().IsInBase);
        EXPECT_TRUE(Striker().TouchIndicator->ActiveSelf());
        EXPECT_FALSE(FindNode("Aim")->ActiveSelf());
    }

    Pull(Base + Vec2{2, 0}, {0, -1.35f});
    Driver.Release();
    EXPECT_FALSE(Striker().IsInBase);
    EXPECT_NEAR(Striker().RStrike->Velocity.y, 13.1f, 0.3f);
    EXPECT_NEAR(Striker().RStrike->Velocity.x, 0, 0.001f)
        << "the drag counts from where the finger came down";
}

TEST_F(DiscsTest, NoShotComesOfAMissedTouchAnOpenMenuALostFocusOrAPuckBelow) {
    const auto shoots = [this](Vec2 from) {
        Pull(from, {0, -5});
        Driver.Release();
        return !Striker().IsInBase;
    };
    // A touch 2 beside the centre still takes hold of the striker, as the test above shows; 2.4
    // misses it.
    EXPECT_FALSE(shoots(Base + Vec2{2.4f, 0}));

    Match().SetMenuOpen(true);
    EXPECT_FALSE(shoots(Base));
    Match().SetMenuOpen(false);

    Pull(Base, {0, -5});
    Input::CancelPointer();
    Driver.Wait(0.1);
    EXPECT_TRUE(Striker().IsInBase);
    EXPECT_FALSE(Striker().EnableDrawing);

    // The puck is 1.5 from the striker's centre, so the two overlap: the striker turns half
    // transparent and cannot be shot until the slider has moved it clear.
    Arrange({Base + Vec2{1.5f, 0}});
    EXPECT_FALSE(shoots(Base));
    EXPECT_EQ(Striker().SpriteRenderer->Alpha(), 0.5f);

    Pull(Knob, {-1, 0});
    Driver.Release();
    EXPECT_EQ(Striker().SpriteRenderer->Alpha(), 1);
    // The slider has moved the striker away from Base, so the press has to follow its present
    // position.
    EXPECT_TRUE(shoots(Striker().Position()));
}

TEST_F(DiscsTest, TheSliderStopsAtItsEndAndBelongsToTheSeatOnTurn) {
    // This is the slider of the seat opposite, so the striker must stay where it is.
    Pull(-Knob, {5, 0});
    Driver.Release();
    EXPECT_EQ(Striker().Position(), Base);

    // The pull goes past the end and off the track: x stops at the base line's end and the 3
    // upwards have no effect.
    Pull(Knob, {14, 3});
    EXPECT_EQ(Striker().Position(), Vec2(BoardNumbers::BaseLineEnd, Base.y));
    EXPECT_TRUE(Striker().Audio->IsPlaying());
}

TEST_F(DiscsTest, AFingerHeldThroughATimeOutLosesTheSliderAndTheAim) {
    // With the board held still, the next seat's striker appears at -Base, where the checks below
    // look for it.
    GameManager::SetRotateBoardEnabled(false);
    Pull(Knob, {3, 0});
    AwaitNextShot();
    // The finger went down in the previous turn, so its movement must not shift the striker of the
    // new one.
    Move({-6, 0});
    EXPECT_LT(Distance(Striker().Position(), -Base), 0.001f);
    Driver.Release();

    Pull(-Base, {0, 5});
    ASSERT_TRUE(Striker().EnableDrawing);
    AwaitNextShot();
    EXPECT_FALSE(FindNode("Aim")->ActiveSelf());
    Driver.Release();
    EXPECT_TRUE(Striker().IsInBase);
}

TEST_F(DiscsTest, TheViewWidensOnlyWhileTheFingerRestsAtTheEdge) {
    const float rest = Striker().Cam->OrthographicSize;
    const auto sizeAfter = [&](float screenX, double seconds) {
        Driver.Move({screenX, 250});
        Driver.Wait(seconds);
        return Striker().Cam->OrthographicSize;
    };
    Press(Base);
    // A stay of 0.2 at the edge is too short, and the two such stays do not add up because the
    // finger left in between. Staying on for 0.4 at the opposite edge then widens the view by 5.5.
    // Away from the edge it is still wide after 0.3 and back at rest after 1 more.
    EXPECT_EQ(sizeAfter(20, 0.2), rest);
    sizeAfter(200, 0.1);
    EXPECT_EQ(sizeAfter(20, 0.2), rest) << "leaving the edge starts the count again";
    EXPECT_EQ(sizeAfter(Screen::Width - 20, 0.4), rest + 5.5f);
    EXPECT_EQ(sizeAfter(200, 0.3), rest + 5.5f);
    EXPECT_EQ(sizeAfter(200, 1), rest);
}

TEST_F(DiscsTest, ThePreviewShowsWhereTheStrikerMeetsAPuckAndWarnsOfAPocket) {
    Arrange({{0, 0}});
    Node& marker = *FindNode("CollisionCircle");
    Pull(Base, {0, -4});
    // The marker is the striker's centre at the moment of contact, 1.77 short of the puck's
    // centre.
    EXPECT_LT(Distance(marker.Position(), {0, -1.77f}), 0.01f);
    EXPECT_EQ(marker.Get<SpriteRenderer>()->GetColor().r, 0);

    // The shot runs against the drag, along (12.3, 22.8). From a base line at -10.5 that ends at
    // (12.3, 12.3), the centre of a pocket, and it passes the puck at about 5 units.
    Move(Base + Vec2{-12.3f, -22.8f}.Normalized() * 4);
    EXPECT_EQ(marker.Get<SpriteRenderer>()->GetColor().r, 1);
}

TEST_F(DiscsTest, AWallMirrorsAPuckWithoutSlowingOrCarryingIt) {
    // Head on, slanting and grazing.
    Arrange({{0, 0}});
    for (const auto& [start, velocity] :
         {std::pair<Vec2, Vec2>{{10, 0}, {40, 0}}, {{10, 0}, {30, 20}}, {{12.7f, -6}, {0.2f, 12}}}) {
        Puck(0).GetNode().SetPosition(start);
        Puck(0).Rb->Velocity = velocity;
        // The velocity is read at exactly the 25th physics step, so the drag up to then can be
        // worked out. The wait below must be long enough to hold 25 steps, or after keeps its
        // initial value.
        constexpr int Steps = 25;
        Object watcher;
        int steps = 0;
        Vec2 after;
        World::Current().PhysicsStepped.Add(watcher, [&](float) {
            if (++steps == Steps) after = Puck(0).Rb->Velocity;
        });
        Driver.Wait(0.6);

        // Each step divides the velocity by 1 + drag * step time, hence the power of -Steps. The
        // wall itself may only flip x, with 7 percent of the speed as tolerance.
        const float slowing = std::pow(1 + BoardNumbers::PuckDrag * World::PhysicsSeconds, -Steps);
        const Vec2 mirrored = Vec2{-velocity.x, velocity.y} * slowing;
        EXPECT_LT(Distance(after, mirrored), 0.07f * mirrored.Length()) << velocity.x << ", " << velocity.y;
    }
}

TEST_F(DiscsTest, ABreakScattersThePackWithoutGainingEnergy) {
    Do("flick 2 1.3 -7");
    const auto energy = [] {
        float sum = Striker().RStrike->Velocity.SqrLength();
        for (const auto& puck : Match().Pucks()) sum += puck->Rb->Velocity.SqrLength();
        return sum;
    };
    const float given = energy();
    while (!Striker().IsReturning) {
        Driver.Step();
        // Checked after each step, because a gain in one collision would be hidden by drag in a
        // single figure at the end.
        ASSERT_LE(energy(), given);
    }
    EXPECT_GE(std::ranges::count_if(Match().Pucks(),
                                    [](const auto& puck) { return puck->Position().Length() > 4; }),
              10);
}

TEST_F(DiscsTest, TheTurnStillEndsWhenAPuckMovesDuringTheLastSecond) {
    Do("flick 0 2 0");
    Await([] { return !Striker().HasReleased; }, "the striker's rest");
    Driver.Wait(0.8);
    // Without this push the striker would be on its way back by the check 1 later; the moving puck
    // has to put the end of the turn off, but not for good.
    Puck(1).GetNode().SetPosition({8, 0});
    Puck(1).Rb->Velocity = {0, 4};
    Driver.Wait(1);
    EXPECT_FALSE(Striker().IsReturning);
    AwaitNextShot();
    EXPECT_EQ(Turn(), 1);
}

TEST_F(DiscsTest, AResyncMovesPocketsAndReturnsPucks) {
    // Hole 99 does not exist, yet the puck must leave play, hidden and without a score.
    Puck(1).RestoreSyncPuck({.HasFallen = true, .HoleIndex = 99});
    Puck(2).RestoreSyncPuck({.Position = {7, 5}});
    // A place off the board is refused and the puck goes to its own spot instead.
    Puck(3).RestoreSyncPuck({.Position = {70, 5}});
    Driver.Wait(1);
    EXPECT_EQ(Match().RemainingPucks().size(), 18u);
    EXPECT_EQ(Puck(1).PuckSpriteRenderer->Alpha(), 0);
    EXPECT_EQ(Scores(), std::vector({0, 0}));
    EXPECT_EQ(Puck(2).GetSyncPuck().Position, Vec2(7, 5));
    EXPECT_LT(Distance(Puck(3).GetNode().LocalPosition(), Puck(3).SpotOnBoard), 0.01f);

    Puck(1).RestoreSyncPuck({.Position = {-7, 5}});
    Puck(1).Rb->Velocity = {0, 3};
    Driver.Wait(1);
    EXPECT_EQ(Match().RemainingPucks().size(), 19u);
    EXPECT_EQ(Puck(1).PuckSpriteRenderer->Alpha(), 1);
    // Starting from 5 with a speed of 3, it passes 6 only if its body moves again after the
    // return.
    EXPECT_GT(Puck(1).Position().y, 6);
}

TEST_F(DiscsTest, ADelayedSoundRepeatsAndAnUndelayedOneDoesNot) {
    Object listener;
    std::vector<int> tenths;
    const double start = Time::Now();
    Mixer::Played().Add(listener, [&](const AudioClip&) {
        // Rounding to tenths absorbs the length of a frame. The undelayed call gives the single 0,
        // the delayed one gives 5, 10 and 15.
        tenths.push_back(static_cast<int>(std::lround((Time::Now() - start) * 10)));
    });
    PVL_InGameAudioManager::Instance()->PlaySFX({"tick"}, 0, 3);
    PVL_InGameAudioManager::Instance()->PlaySFX({"tick"}, 0.5f, 3);
    Driver.Wait(3);
    EXPECT_EQ(tenths, std::vector({0, 5, 10, 15}));
}

TEST_F(DiscsTest, TheBotsShotFromEverySideLiesOnThatBaseLineAndPocketsThePuck) {
    for (int side = 0; side < 4; ++side) {
        const StrikerSlider& slider = *Match().Sliders()[side];
        // Turned by a quarter for each seat, so the four sides face the same picture.
        Arrange({Vec2{6, 5}.Rotated(-90.0f * static_cast<float>(side))});
        const Shot shot = Search(side).at(0);
        // WithAlong zeroes the coordinate along the line; what is left has to match the base
        // position, or the shot would start off the line.
        EXPECT_EQ(slider.WithAlong(shot.StrikerPosition, 0), slider.Base.BasePosition->Position());
        EXPECT_NEAR(shot.Score, 6, 0.01f) << "a straight shot at the queen, who is wanted now";
    }
    Arrange({{6, 5}});
    ASSERT_TRUE(driver::BoardHand(Driver).FlickBestShot());
    Await([] { return Puck(0).HasFallen; }, "the fall", 3);
}

TEST_F(DiscsTest, TheBotCountsPucksInTheWayAndNeedsAFreeSpot) {
    const auto scoreToFarRight = [] {
        for (const Shot& shot : Search(0)) {
            if (shot.PuckId == 0 && Match().Holes()[shot.HoleId]->Position() == Vec2(12.3f, 12.3f))
                return shot.Score;
        }
        // No such shot gives 0, which cannot be mistaken for the 1 and -1 expected below.
        return 0.0f;
    };
    std::vector<Vec2> blockade;
    // Seven pucks stand 3 apart, so a striker midway is 1.5 from both neighbours, less than the
    // 1.77 at which it touches a puck.
    for (float x = -9; x <= 9; x += 3) blockade.push_back({x, Base.y});
    Arrange(blockade);
    int shots = 0;
    PelvarAiManager& finder = *Striker().AiManager;
    // Replacing the handler makes a found shot count here instead of being played.
    finder.EndCalculateAi.Replace(Striker(), [&shots](Shot) { ++shots; });
    finder.CalculateAi({9.35f, Base.y}, {-9.35f, Base.y}, true, false);
    EXPECT_EQ(shots, 0);

    Arrange({{4, 3}, {-11, 5}, {-11, 8}});
    finder.CalculateAi({9.35f, Base.y}, {-9.35f, Base.y}, true, false);
    EXPECT_EQ(shots, 1);
    EXPECT_NEAR(scoreToFarRight(), 1, 0.01f);
    // Both added pucks stand on the line from (4, 3) to the pocket at (12.3, 12.3), and each takes
    // 1 off: 1 - 2 = -1.
    Arrange({{4, 3}, {8, 7.5f}, {10, 9.7f}});
    EXPECT_NEAR(scoreToFarRight(), -1, 0.01f);
}

TEST(LineCursor, ShrinksToAQuarterAtTheDearestTable) {
    EXPECT_EQ(StrikeController::LineCursorScaleFor(0, 8), 1);
    EXPECT_EQ(StrikeController::LineCursorScaleFor(7, 8), 0.25f);
    // A sole table is the first and the last at once and keeps the full size.
    EXPECT_EQ(StrikeController::LineCursorScaleFor(0, 1), 1);
}

}  // namespace
}  // namespace Pelvar
