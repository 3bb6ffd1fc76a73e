/*
 * Sends text commands to the driver and checks what it reports, presses, draws and waits for. Both
 * fixtures load a small layout, count the clicks on one button and step the driver once before the
 * test's own commands. Positions in commands, in reported rectangles and in shots are all window
 * pixels from the top left, so a number from one can be used in another. Waiting is measured in
 * the game's clock and frames, not in real time.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>

#include "base/Picture.h"
#include "base/TemporaryFolder.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Layout.h"
#include "engine/gui/Widgets.h"
#include "game/GameTest.h"

namespace {

using namespace engine;
using testing::HasSubstr;

constexpr const char* Sheet = R"(
<Layout><Canvas name="Sheet">
  <GoldButton name="Go" text="Go on" top="100" left="40" w="200" h="60"/>
  <Field name="Name" top="200" left="24" right="24"/>
  <Image name="Cover" touch="true" active="false"/>
</Canvas></Layout>)";

class DriverTest : public GameTest {
protected:
    DriverTest() : GameTest({.Width = 260, .Height = 462}) {
        Layout::Define("sheet", Sheet);
        Layout::Load("sheet");
        FindNode("Go")->Get<Button>()->OnClick.Add(Lifetime::Forever(), [this] { ++_clicks; });
        Driver.Step();
    }

    // A command that succeeds gives an empty string, so a check for a part of the message fails if
    // the expected error did not come.
    std::string ErrorOf(std::string_view line) { return Driver.Run(line).value("error", ""); }
    std::string Write(const std::string& name, std::string_view contents) {
        EXPECT_TRUE(base::WriteFileAtomically(_folder.Path() / name, contents));
        return _folder.Path() / name;
    }

    int _clicks = 0;
    base::TemporaryFolder _folder;
};

TEST_F(DriverTest, CountsPixelsFromTheTopLeft) {
    // Go is laid out at left 40 and top 100, 200 by 60. This window shows one layout unit as half
    // a pixel, hence 20, 50, 100 and 30. The press below hits the middle: 20 + 100 / 2 = 70 and 50
    // + 30 / 2 = 65.
    EXPECT_EQ(Element("Go").dump(), R"({"name":"Go","rect":[20,50,100,30],"text":"Go on","tappable":true})");
    Do("down 70 65");
    Do("up");
    EXPECT_EQ(_clicks, 1);

    // The folder does not exist yet and its name has a space, so the command must take the rest of
    // the line as the path and create the folder.
    const std::string file = _folder.Path() / "new folder/shot.png";
    Do("shot " + file);
    const auto shot = base::Picture::Decode(base::ReadFile(file).value());
    ASSERT_EQ(shot.value().Height, 462);
    // The button covers x from 20 to 120, so 30 is inside it and 130 just beside it, at the same
    // height.
    EXPECT_GT(shot->At(30, 65)[0], 200) << "the gold button";
    EXPECT_LT(shot->At(130, 65)[0], 50);
}

/// A window of another shape than the screen's: the screen keeps its shape, between bars.
class LetterboxTest : public GameTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    LetterboxTest() : GameTest({.Width = GetParam().first, .Height = GetParam().second}) {
        Layout::Define("disc", R"(
<Layout><Canvas name="Sheet">
  <Ground/>
  <Image name="Disc" radius="full" color="#ff0000" size="300"/>
  <Button name="Corner" color="#00ff00" top="0" left="0" size="60"/>
</Canvas></Layout>)");
        Layout::Load("disc");
        FindNode("Corner")->Get<Button>()->OnClick.Add(Lifetime::Forever(), [this] { ++_clicks; });
        Driver.Step();
    }

    /// The length of the red run through the disc's middle, along one axis of the shot.
    static int RedRun(const base::Picture& shot, bool across) {
        int run = 0;
        for (int i = 0; i < (across ? shot.Width : shot.Height); ++i) {
            const std::uint8_t* pixel = across ? shot.At(i, shot.Height / 2) : shot.At(shot.Width / 2, i);
            // Counting the red pixels gives the length of the run because the disc is the only red
            // thing on the line. Blended pixels at its edge can fall on either side of the limits,
            // which is why the comparisons allow a difference of 2.
            run += pixel[0] > 200 && pixel[1] < 60;
        }
        return run;
    }

    int _clicks = 0;
};

TEST_P(LetterboxTest, KeepsTheScreensShapeBetweenBars) {
    const auto [width, height] = GetParam();
    // A rectangle is left, top, width and height, so the last two are compared here.
    const std::vector<float> disc = Element("Disc")["rect"];
    EXPECT_NEAR(disc[2], disc[3], 1) << "round, not oval";

    // The corner button lies where the screen begins, past the bar; a tap there reaches it.
    const std::vector<float> corner = Element("Corner")["rect"];
    // The bars lie either at the sides or above and below, so one offset is enough.
    EXPECT_TRUE(corner[0] > 1 || corner[1] > 1);
    Do(fmt::format("down {} {}", corner[0] + corner[2] / 2, corner[1] + corner[3] / 2));
    Do("up");
    EXPECT_EQ(_clicks, 1);

    const base::TemporaryFolder folder;
    Do(fmt::format("shot {}", (folder.Path() / "shot.png").string()));
    const auto shot = base::Picture::Decode(base::ReadFile(folder.Path() / "shot.png").value()).value();
    ASSERT_EQ(shot.Width, width);
    ASSERT_EQ(shot.Height, height);
    EXPECT_NEAR(RedRun(shot, true), RedRun(shot, false), 2);
    EXPECT_NEAR(RedRun(shot, true), disc[2], 2);
    // The first pixel lies in a bar whichever way the bars run.
    const std::uint8_t* bar = shot.At(0, 0);
    EXPECT_EQ((std::array{bar[0], bar[1], bar[2]}), (std::array<std::uint8_t, 3>{4, 7, 22}));
    // Two pixels inward keeps the sample on the button after the cast has cut off the fraction.
    const std::uint8_t* button = shot.At(static_cast<int>(corner[0]) + 2, static_cast<int>(corner[1]) + 2);
    EXPECT_GT(button[1], 200) << "the corner button, right past the bar";
}

// Width over height is 0.75, about 0.46 and about 1.30, against about 0.56 for the window of the
// tests above, so both kinds of bars occur.
INSTANTIATE_TEST_SUITE_P(WiderAndTaller, LetterboxTest,
                         testing::Values(std::pair(540, 720), std::pair(540, 1170), std::pair(1200, 924)));

TEST_F(DriverTest, TapsOnlyWhatAPlayerCould) {
    Do("tap Go");
    // A tap on the label inside the button presses the button, so these two taps make both of the
    // clicks counted at the end; the refused ones add none.
    Do("tap Go/Label");
    EXPECT_THAT(ErrorOf("tap Cover"), HasSubstr("not visible"));
    FindNode("Cover")->SetActive(true);
    EXPECT_THAT(ErrorOf("tap Go"), HasSubstr("covered by Sheet/Cover"));
    EXPECT_THAT(ErrorOf("tap Go/Label"), HasSubstr("covered by Sheet/Cover"));
    // The cover has to go first, or the next tap would be refused for being covered and not for
    // the disabled button.
    FindNode("Cover")->SetActive(false);
    FindNode("Go")->Get<Button>()->SetInteractable(false);
    EXPECT_THAT(ErrorOf("tap Go"), HasSubstr("disabled"));
    EXPECT_EQ(_clicks, 2);
}

TEST_F(DriverTest, TypesIntoTheTouchedField) {
    Do("tap Name");
    // The hash sign is part of the typed text here, although it starts a comment in a script. The
    // exclamation mark is there for the backspace to remove.
    Do("type a # b!");
    Do("key backspace");
    EXPECT_EQ(TextOf("Name"), "a # b");
}

TEST_F(DriverTest, UntilWaitsForRestAndGivesUpInTime) {
    const double start = Time::Now();
    EXPECT_THAT(ErrorOf("until Cover 2"), HasSubstr("not visible"));
    EXPECT_NEAR(Time::Now() - start, 2, 0.01);

    Node& button = *FindNode("Go");
    const Object slide;
    World::Current().Updated.Add(slide, [&] {
        if (Time::Now() < start + 5) button.SetAnchoredPosition(button.AnchoredPosition() - Vec2{0, 5});
    });
    Do("until Go");
    // The clock has run since before the first command, which took 2 seconds, so the button slides
    // for 3 more. It is visible all along, yet the command returns only once it has been at rest
    // for a moment, about 0.1 seconds after second 5.
    EXPECT_NEAR(Time::Now() - start, 5.1, 0.1);
}

TEST_F(DriverTest, TimeStandsStillWhileAnAnswerIsDue) {
    std::int64_t answeredIn = 0;
    const std::int64_t askedIn = Time::FrameCount();
    // The pending work is made on the test's thread as the lambda is built, so it is already
    // counted when the wait begins, however late the new thread starts.
    const std::jthread server([&answeredIn, due = std::make_unique<PendingWork>()]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Queued before the pending work is released: in the other order, frames could pass before
        // the answer arrives.
        Dispatcher::Enqueue([&answeredIn] { answeredIn = Time::FrameCount(); });
        due.reset();
    });
    Do("wait 1");
    EXPECT_EQ(answeredIn, askedIn + 1);
    // One second of game time is 30 frames, and the real tenth of a second spent waiting adds
    // none.
    EXPECT_EQ(Time::FrameCount(), askedIn + 30);
}

TEST_F(DriverTest, ScriptsNestAndNameTheLineThatFailed) {
    // This script has a comment, an empty line and carriage returns, none of which may count as a
    // command. The outer one names it relative to its own folder.
    Write("flows/inner.drive", "# Presses once.\r\n\r\ntap Go\r\n");
    const std::string outer = Write("flows/outer.drive", "run inner.drive\ntap Nothing\ntap Go\n");
    EXPECT_THAT(ErrorOf("run " + outer), HasSubstr("outer.drive:2: \"Nothing\" is not visible"));
    // The click came from the inner script; the outer one stopped at its second line, so its third
    // never ran.
    EXPECT_EQ(_clicks, 1);
    EXPECT_THAT(ErrorOf("run " + Write("loop.drive", "run loop.drive")), HasSubstr("too deeply"));
}

TEST_F(DriverTest, RefusesMalformedCommands) {
    // Some of these are refused for their value and not their form: nan parses as a number, \xff
    // is not valid UTF-8, and /dev/null is no folder to put a shot in.
    for (const char* line : {"dance", "wait", "wait soon", "wait -1", "wait nan", "down 1", "key space",
                             "tap", "tap \xff", "run /", "shot", "shot /dev/null/shot.png"}) {
        EXPECT_TRUE(Fails(line)) << line;
    }
}

}  // namespace
