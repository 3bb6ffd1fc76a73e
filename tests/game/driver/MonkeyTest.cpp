/*
 * Lets the driver play the game by itself from a seed and checks both sides of its judgement: it
 * must report a fault planted in the game, and report none in the game as it is. The fixture
 * starts the game and brings it to the home screen before the test plants anything.
 */
#include <gmock/gmock.h>

#include "engine/core/Ref.h"
#include "game/GameTest.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/popups/GenericPopUp.h"

namespace {

using testing::HasSubstr;

class MonkeyTest : public GameTest {
protected:
    explicit MonkeyTest(driver::DriverOptions options = {}) : GameTest(std::move(options)) {
        Driver.StartGame();
        Flow("home");
    }
    std::string ErrorOf(std::string_view command) { return Driver.Run(command).value("error", ""); }
};

TEST_F(MonkeyTest, NoticesADeadReference) {
    engine::Node& node = engine::Node::Create("Faulty");
    // The reference is empty, and the short delay makes its use fall within the monkey's run.
    node.Add<engine::Component>().Invoke(0.01f, [] { engine::Ref<engine::Node>()->Destroy(); });
    EXPECT_THAT(ErrorOf("monkey 5"), HasSubstr("destroyed object was used"));
}

TEST_F(MonkeyTest, NoticesAScreenThatCannotBeLeft) {
    Pelvar::GenericPopUp::ShowLoading();
    EXPECT_THAT(ErrorOf("monkey 1"), HasSubstr("cannot be left"));
}

class ShortMonkeyTest : public MonkeyTest, public testing::WithParamInterface<const char*> {
protected:
    // The seed is the code of the language's first letter, 101 for "en", so each language plays
    // its own repeatable course.
    ShortMonkeyTest() : MonkeyTest({.Game = {.Language = GetParam()}, .Seed = std::uint64_t(*GetParam())}) {}
};

// scripts/monkey plays for longer.
TEST_P(ShortMonkeyTest, BreaksNothing) {
    const driver::Json answer = Do("monkey 120");
    // A run that never left the home screen would also break nothing, so it must have gone
    // somewhere.
    EXPECT_FALSE(answer["doorways"].empty())
        << "it goes into the store, the social screens or the competitions";
}
INSTANTIATE_TEST_SUITE_P(Languages, ShortMonkeyTest, testing::Values("en", "ar", "hi"));

}  // namespace
