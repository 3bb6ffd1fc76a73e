/*
 * Lets autoplay finish whole matches from a given seed, and looks for discs in the walls after
 * every physics step and for lost points at the end. The seed goes into the driver's options
 * before the match starts, and the first flick is drawn from the random numbers. The step callback
 * also counts shots and fouls for the line printed last.
 */
#include <cstdlib>
#include <iostream>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/MatchTest.h"
#include "game/match/powder/PowderSystem.h"

namespace Pelvar {
namespace {

struct Setting {
    const char* Name;
    GameplayState Kind;
    int PowderUses;
};

/// `scripts/seeded-matches` plays these with many seeds.
driver::DriverOptions Seeded() {
    const char* seed = std::getenv("PELVAR_SEED");
    // Without the variable the seed is 1; text that does not begin with a number makes std::stoull
    // throw.
    return {.Seed = seed ? std::stoull(seed) : 1};
}

class SeededMatchTest : public MatchTest, public testing::WithParamInterface<Setting> {
protected:
    SeededMatchTest() : MatchTest(Seeded()) {}

    /// A disc in play may dent a wall for a moment, but must not pass through it or come to rest in it.
    static void CheckInside(const Rigidbody& body, const CircleCollider& collider) {
        if (collider.IsTrigger || !collider.Enabled()) return;
        const Vec2 position = body.GetNode().Position();
        const float reach = std::max(std::abs(position.x), std::abs(position.y));
        // While the shot is being played, a disc's centre may come as far as the wall's face. Once
        // the striker returns, the disc may overlap the wall by 0.05 at most: with a radius of 1,
        // its centre must stay 0.95 away.
        const float allowed = Striker().IsReturning ? collider.ScaledShape().Radius - 0.05f : 0;
        ASSERT_LE(reach, BoardNumbers::WallFace - allowed)
            << body.GetNode().Name << " at " << Time::Now() << " s";
    }
};

TEST_P(SeededMatchTest, EndsWithEveryPointSharedOut) {
    StartMatch(GetParam().Kind);
    for (int use = 0; use < GetParam().PowderUses; ++use) PowderSystem::LowerDrag();

    Object watcher;
    int shots = 0;
    int fouls = 0;
    bool wasInBase = true;
    bool hadFallen = false;
    World::Current().PhysicsStepped.Add(watcher, [&](float) {
        // The assertion in CheckInside leaves only that function, so without this line one stray
        // disc would be reported again at every step.
        if (HasFailure()) return;
        for (const auto& puck : Match().Pucks()) CheckInside(*puck->Rb, *puck->circleCollider);
        CheckInside(*Striker().RStrike, *Striker().Collider);
        if (std::exchange(wasInBase, Striker().IsInBase) && Striker().HasReleased) ++shots;
        // The exchange stores the new state before the right side reads it, so a fall counts on
        // the step it begins and not on those after it.
        if (!std::exchange(hadFallen, Striker().HasFallen()) && hadFallen) ++fouls;
    });

    // Autoplay mostly takes the best shot, so without a break of its own many seeds would play one match.
    const float along = Random::Range(-8.0f, 8.0f);
    const Vec2 pull =
        Vec2{along + Random::Range(-2.0f, 2.0f), -10.5f}.Normalized() * Random::Range(4.0f, 7.0f);
    Do(fmt::format("flick {} {} {}", along, pull.x, pull.y));
    EXPECT_EQ(Do("autoplay")["ended"], true);
    const std::vector<int> scores = Scores();
    // All points on the board: 9 * 5 + 9 * 10 + 50. A puck lost or scored twice would change the
    // sum, whichever seat had it.
    EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), 0), 185);
    EXPECT_TRUE(Match().RemainingPucks().empty());
    std::cout << fmt::format("played {} {} {:.0f}\n", shots, fouls, Time::Now());
}

INSTANTIATE_TEST_SUITE_P(, SeededMatchTest,
                         testing::Values(Setting{"Bot", GameplayState::Bot, 0},
                                         Setting{"BotWithPowder", GameplayState::Bot, 3},
                                         Setting{"TwoPlayers", GameplayState::Offline, 0},
                                         Setting{"TwoPlayersWithPowder", GameplayState::Offline, 3}),
                         [](const auto& test) { return test.param.Name; });

}  // namespace
}  // namespace Pelvar
