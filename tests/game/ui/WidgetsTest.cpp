/*
 * Tries single interface parts, most of them on a small layout that Build puts on a canvas above
 * the home scene: fades, player pictures, sounds, reveals, scrolling, banners, the chat field and
 * the earlier navigation bar. The usual path is to build, find a part by name, act on it and read
 * its alpha, size, text or position. Settle serves where the end state counts, while fixed waits
 * catch an animation partway, so those times depend on the durations in the parts themselves.
 * Sound and effects settings are shared, and tests that rely on them set them first.
 */
#include <gmock/gmock.h>

#include "engine/audio/Mixer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/InterfaceTest.h"
#include "game/ui/audio/PVL_AudioManager.h"
#include "game/ui/audio/SoundSettings.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/NotificationPopUpElement.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/FadeAnimation.h"
#include "game/ui/navigation/NavBar.h"
#include "game/ui/scroll/ScrollAnimate.h"
#include "game/ui/widgets/PVL_ChatInputField.h"

namespace Pelvar {
namespace {

class Widgets : public InterfaceTest {
protected:
    /// Builds the elements on a canvas over the home scene.
    Node& Build(const std::string& elements) {
        Layout::Define("sample", "<Layout><Canvas order='100'>" + elements + "</Canvas></Layout>");
        return Layout::Instantiate("sample");
    }
};

TEST(Curves, PassThroughTheirMarks) {
    using namespace AnimationCurves;
    EXPECT_NEAR(STANDARD_EASE_IN().Evaluate(0.35f), 0.5f, 1e-3);
    // The ease-out is the ease-in turned upside down: at the same moment the two add up to 1.
    EXPECT_NEAR(STANDARD_EASE_OUT().Evaluate(0.6f), 1 - STANDARD_EASE_IN().Evaluate(0.6f), 1e-3);
    EXPECT_NEAR(ACCELERATE_EASE().Evaluate(0.2f), 0.5f, 1e-3);
    EXPECT_NEAR(DECCELERATE_EASE().Evaluate(0.65f), 0.5f, 1e-3);
    // This curve runs downwards and ends at exactly 0, so whoever uses it has to read it as what
    // remains.
    EXPECT_EQ(DECCELERATE_EASE().Evaluate(1), 0);
    EXPECT_NEAR(SUCCESS_CURVE().Evaluate(0.8f), 1, 1e-3);
}

TEST_F(Widgets, AFadeSparesTaggedAndInactiveGraphics) {
    Node& root =
        Build(R"(<Image name="A"/> <Image name="B" tag="Don't Fade"/> <Image name="C" active="false"/>)");
    FadeAnimation::FadeAll(root, 0, 0.2f);
    Settle();
    EXPECT_EQ(Find<Image>("A").Alpha(), 0);
    EXPECT_EQ(Find<Image>("B").Alpha(), 1);
    EXPECT_EQ(Find<Image>("C").Alpha(), 1);
    // Without a root there is nothing to animate, and the result tests as false.
    EXPECT_FALSE(FadeAnimation::FadeAll(nullptr, 0, 1));
}

TEST_F(Widgets, APictureWearsTheFrameThatItsPlayerEarnedOrChose) {
    struct Case {
        std::string Descriptor;
        std::string UserId;
        bool IsVIP;
        int Slot;
        std::string Label;
        std::string Avatar = "avatars/3";
    };
    // The second field picks the avatar, as 3 gives "avatars/3". A last field of 0 lets the VIP
    // frame win; with 1 a ranked VIP wears the leaderboard frame, as user 5 gets slot 3, and an
    // unranked one still gets slot 9. Bots and admins have a slot of their own. A descriptor with
    // an index out of range falls back to the default avatar and slot 0, VIP or not.
    const std::vector<Case> cases{
        {"1#3#0#2#0", "0", false, 1, ""},
        {"1#3#0#2#0", "2", false, 2, ""},
        {"1#3#0#2#0", "8", false, 3, ""},
        {"1#3#0#2#0", "9", false, 4, ""},
        {"1#3#0#2#0", "18", false, 5, ""},
        {"1#3#0#2#0", "unranked", false, 0, ""},
        {"1#3#0#2#0", "5", true, 9, "VIP"},
        {"1#3#0#2#1", "5", true, 3, ""},
        {"1#3#0#2#1", "unranked", true, 9, "VIP"},
        {"1#3#0#2", "unranked", true, 0, ""},
        {"bot", "unranked", false, 7, "CPU", "avatars/default"},
        {"1#3#0#2#0", "admin", true, 6, "ADMIN", "avatars/admin"},
        {"1#3#0#2147483647#0", "unranked", true, 0, "", "avatars/default"},
        {"1#3#0#-1#0", "unranked", true, 0, "", "avatars/default"},
        {"1#999#0#0#0", "unranked", false, 0, "", "avatars/default"},
    };
    const auto game = GameStatics::Instance();
    // The ids are the places themselves, counted from 0. The cases thus read as place 0 for slot
    // 1, 2 for slot 2, 8 for slot 3, 9 for slot 4 and 18 for slot 5.
    for (int place = 0; place < 20; ++place) game->LeaderboardIds.push_back(std::to_string(place));
    auto data = std::make_shared<GameData>();
    data->PrevUsers = {"admin"};
    game->GameData = data;

    Build(R"(<PlayerPicture name="Picture"/>)");
    auto& picture = Find<PVL_PlayerPicture>("Picture");
    // One picture serves all the cases in turn, so each call also has to undo the label, gradient
    // and frame of the player before.
    for (const Case& player : cases) {
        SCOPED_TRACE(player.Descriptor + " " + player.UserId);
        picture.SetPlayerPicture(player.Descriptor, player.UserId, player.IsVIP);
        EXPECT_EQ(picture.Frame->GetSprite(), GameStatics::AllData().Frames[player.Slot].Frame);
        EXPECT_EQ(picture.FrameGradient->Enabled(), player.Slot == 0);
        EXPECT_EQ(picture.Text->Text(), player.Label);
        EXPECT_EQ(picture.Avatar->GetSprite().Name(), player.Avatar);
    }
}

TEST_F(Widgets, TheMixerAndTheClicksFollowTheSoundSettings) {
    const Object listener;
    int played = 0;
    Mixer::Played().Add(listener, [&](const AudioClip&) { ++played; });
    // Read before anything changes, because the voice chat check at the end expects a drop of 25
    // from this level and not a fixed value.
    const float music = Mixer::Volume(MixerGroup::Music);
    SoundSettings::SetSoundEnabled(false);
    Tap("StoreTab");
    EXPECT_EQ(played, 0);
    EXPECT_EQ(Mixer::Volume(MixerGroup::Effects), -80);

    SoundSettings::SetSoundEnabled(true);
    Tap("HomeTab");
    EXPECT_EQ(played, 1);
    PVL_AudioManager::Instance()->OnVoiceChatMuteUpdate(false);
    EXPECT_EQ(Mixer::Volume(MixerGroup::Music), music - 25);
}

TEST_F(Widgets, RichAndPlainDecorationsSwapWithTheEffectsSetting) {
    StoredSettings::SetEffectsEnabled(false);
    Build(R"(<Image name="Rich" with="PVL_EffectsController"/>
             <Image name="Plain" with="PVL_EffectsController" highQuality="false"/>)");
    // The first round sets the value that already holds, and so checks how the two start out. The
    // others check that both follow a change in either direction.
    for (const bool effects : {false, true, false}) {
        StoredSettings::SetEffectsEnabled(effects);
        EXPECT_EQ(Shows("Rich"), effects);
        EXPECT_EQ(Shows("Plain"), !effects);
    }
}

TEST_F(Widgets, AGridFillsItsWidthAndPopsInAlongTheDiagonals) {
    std::string cells;
    for (int i = 0; i < 7; ++i) cells += fmt::format(R"(<Image name="Cell{}" opacity="1"/>)", i);
    Build(R"(<Grid name="Cells" with="GridReveal" w="500" cell="150 75" gap="10">)" + cells + "</Grid>");
    // Three cells of 150 with two gaps of 10 take 470 of the 500, and the remaining 30 widen each
    // cell by 10. The height keeps the proportion: 75 * 160 / 150 = 80.
    EXPECT_EQ(Find<Grid>("Cells").Cell, (Vec2{160, 80}));
    Driver.Wait(0.13);
    // In three columns Cell6 is in row 2, column 0, and Cell5 in row 1, column 2. Row plus column
    // gives diagonals 2 and 3, so the later cell appears first.
    EXPECT_GT(Find<CanvasGroup>("Cell6").Alpha(), 0);
    EXPECT_EQ(Find<CanvasGroup>("Cell5").Alpha(), 0);
    Settle();
    EXPECT_EQ(Find<CanvasGroup>("Cell5").Alpha(), 1);
}

TEST_F(Widgets, AColumnRevealKeepsTheTabsAwayAndThenGreets) {
    Build(R"(<Column name="Rows" with="VerticalReveal" gap="12" h="200">
               <Image name="First" h="40" opacity="1"/> <Image name="Second" h="40" opacity="1"/>
             </Column>)");
    Settle();
    EXPECT_FALSE(Shows("HomeTab"));
    EXPECT_EQ(Find<CanvasGroup>("Second").Alpha(), 0);
    Driver.Wait(2);
    // Both rows are 40 high, so their centres lie 40 + 12 = 52 apart once the reveal is over.
    EXPECT_EQ(CenterOf("First").y - CenterOf("Second").y, 52);
    EXPECT_THAT(Find<Label>("SuccessBanner/Text").Text(), testing::EndsWith(", Welcome back!"));
    Tap("StoreTab");
}

TEST_F(Widgets, ScrollingFadesAHeaderAndAPullRefreshesOnce) {
    Build(R"(<Image name="Header" h="60" top="0" opacity="1"/> <Image name="RefreshIndicator" size="40"/>
             <ScrollView name="Feed" with="ScrollAnimate" range="0 200" threshold="-100" refreshSize="60">
               <Item target="Header" animate="opacity"/>
               <Column><Node h="3000"/></Column>
             </ScrollView>)");
    auto& feed = Find<ScrollAnimate>("Feed");
    int refreshes = 0;
    feed.PullToRefresh.OnRefresh.Add(feed, [&] { ++refreshes; });
    Settle();
    Find<ScrollView>("Feed").Content().SetAnchoredPosition({0, 100});
    Settle();
    // Scrolled by 100 in a range from 0 to 200, the header is halfway through its fade.
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Header").Alpha(), 0.5f);

    Driver.Press({260, 880});
    // The finger goes down to y = 40, far beyond the threshold of -100. Many of these moves count
    // as past it, yet the refresh may fire just once.
    for (float y = 840; y > 0; y -= 40) Driver.Move({260, y});
    Driver.Release();
    Driver.Wait(2);
    EXPECT_EQ(refreshes, 1);
    // Two seconds after the release the indicator still has its refreshSize of 60, since it waits
    // for HideLoading and does not close by itself.
    EXPECT_EQ(FindNode("RefreshIndicator")->Size().y, 60);
    feed.HideLoading();
    Settle();
    EXPECT_EQ(FindNode("RefreshIndicator")->Size().y, 0);
}

TEST_F(Widgets, ATappedNotificationDoesNotCutTheNextShort) {
    auto& banner = Layout::Instantiate<NotificationPopUpElement>("ui/notification-banner", Build(""));
    int gone = 0;
    banner.Show([&] { ++gone; });
    Settle();
    Tap("NotificationBanner");
    EXPECT_EQ(gone, 1);
    banner.Show([&] { ++gone; });
    // The first showing was cut short by the tap. A timer left over from it would pull this second
    // banner away early, so it must still be in the middle, and later leave without a tap.
    Driver.Wait(1.4);
    EXPECT_EQ(CenterOf("NotificationBanner").x, 260);
    Settle();
    EXPECT_EQ(gone, 2);
}

TEST_F(Widgets, TheChatFieldFoldsDigitsAndSendsOnEnter) {
    Build(R"(<Field name="Chat" with="PVL_ChatInputField"/>)");
    auto& chat = Find<PVL_ChatInputField>("Chat");
    std::string sent;
    // The text is read inside the event, so the test does not depend on what the field holds after
    // sending.
    chat.OnKeyboardSubmit.Add(chat, [&] { sent = chat.Text(); });
    Settle();
    Tap("Chat");
    Do("type a٣३٫");
    Do("key enter");
    // The Arabic and the Devanagari three both become 3, while the Arabic decimal separator is no
    // digit and stays.
    EXPECT_EQ(sent, "a33٫");
}

TEST_F(Widgets, TheEarlierBarSwipesWithFadesAndFlipsItsCoin) {
    std::string pages, tabs;
    for (int i = 0; i < 3; ++i) {
        // Only the last page starts active, which puts the bar at index 2. The number ties each
        // button to its page through the Panel name, so both strings must use the same one.
        pages += fmt::format(R"(<Node name="Old{}" active="{}"><Image/></Node>)", i, i == 2);
        tabs += fmt::format(R"(<Button with="OptionsToggle" Panel="Old{}">
                                 <Node name="On"/> <Node name="Off"/> <Label name="Title"/>
                               </Button>)",
                            i);
    }
    Build(pages + R"(<Node with="NavBar" h="80" bottom="0"><Row name="NavTabs">)" + tabs + R"(</Row>
        <Button name="CoinsButton" with="CoinsButton" widthLimits="40 120">
          <Image name="Coin"/> <Image name="Plus" alpha="0"/> <Label name="CoinCount"/>
        </Button></Node>)");
    // The swipe below relies on this switch being on before the finger goes down.
    NavBar::Instance()->EnableSwipeNav = true;
    // Leftwards, to the lower page on the right.
    Driver.Press({400, 900});
    Driver.Move({100, 900});
    Driver.Release();
    // A fixed wait and not Settle, because the coin's turn is read at a moment of its run: by now
    // the page has faded out and Plus, built with alpha 0, faces the player.
    Driver.Wait(3.8);
    EXPECT_EQ(NavBar::Instance()->CurrentIndex(), 1);
    EXPECT_EQ(Find<CanvasGroup>("Old2").Alpha(), 0);
    EXPECT_EQ(Find<Image>("Plus").Alpha(), 1);
}

}  // namespace
}  // namespace Pelvar
