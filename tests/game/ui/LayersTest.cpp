/*
 * Opens, closes, drags and interrupts the stacked panels, popups and tab pages, then checks what
 * shows and what the back stack still holds. Input goes in through the Driver and the tap helpers,
 * and Settle lets the slides end before a state of rest is checked. Where an input or a check
 * comes ahead of Settle it falls inside a slide, and a Settle added there would change what is
 * tested. The back manager, the popups and the layer parents are reached through static calls, so
 * a lock or count left raised by one step reaches the next.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/InterfaceTest.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {
namespace {

using Layers = InterfaceInEveryLanguage;
RUN_IN_EVERY_LANGUAGE(Layers);
using BackStack = InterfaceTest;

class Tabs : public InterfaceInEveryLanguage {
protected:
    static PVL_NavBar& Bar() { return *PVL_NavBar::Instance(); }

    /// Drags leftwards, which pulls in the tab below the current one in every language, or rightwards for a
    /// negative distance; and keeps the finger down.
    void Drag(float distance, float endY = 300) {
        // The finger moves to lower x for a positive distance: Drag(300) gives way = -1, presses
        // at x = 410 and ends at 110. Drag(-300) is the mirror image, from 110 to 410.
        const float way = distance < 0 ? 1 : -1;
        const Vec2 start{260 - 150 * way, 300};
        Driver.Press(start);
        // This first step is level, so the drag has gone 50 units sideways before endY can pull it
        // up or down. The last move is measured from the start and includes these 50.
        Driver.Move(start + Vec2{50 * way, 0});
        Driver.Move({start.x + std::abs(distance) * way, endY});
    }

    void ExpectAtRestOn(int tab) {
        Settle();
        EXPECT_EQ(Bar().CurrentIndex(), tab);
        for (const Ref<OptionsToggle>& toggle : Bar().Toggles) {
            EXPECT_EQ(toggle->Panel->ActiveSelf(), toggle->Index == tab) << toggle->Index;
        }
        // Toggles is read by position here and by Index above, so the two must agree for this to
        // look at the active panel.
        EXPECT_EQ(Bar().Toggles[tab]->Panel->AnchoredPosition(), Vec2{});
        EXPECT_TRUE(Bar().CanPress);
        EXPECT_FALSE(Bar().RaycastBlocker->ActiveSelf());
    }
};
RUN_IN_EVERY_LANGUAGE(Tabs);

TEST_P(Layers, PanelsAndPopupsCloseNewestFirstByEveryWayBack) {
    Find<PVL_LevelTwoPanel>("FirstPanel").Show();
    PressBack();
    EXPECT_EQ(CenterOf("FirstPanel"), Screen::Size / 2) << "the back key is dead during the slide";
    EXPECT_FALSE(Shows("HomeTab") || Shows("SettingsButton") || Shows("CoinsPlus"));
    // Multiplying by Forward() lets one comparison serve both reading directions: a button at x =
    // 40 with Forward() at 1 and one at 480 with -1 both give -220.
    EXPECT_LT((CenterOf("BackButton").x - 260) * Forward(), 0);

    Find<PVL_LevelTwoPanel>("SecondPanel").Show();
    Settle();
    const std::vector<Action> waysBack{[&] { PressBack(); }, [&] { TapAt(Outside); },
                                       [&] { Tap("FirstPopupClose"); }};
    for (const Action& goBack : waysBack) {
        // Shown twice but closed by one goBack(), so a repeated show must not add a second entry
        // to undo. The rounds share this popup, and each has to leave it closed for the next.
        Find<PVL_LevelThreePanel>("FirstPopup").ShowWithBack();
        Find<PVL_LevelThreePanel>("FirstPopup").ShowWithBack();
        TapAt(Outside);
        EXPECT_EQ(CenterOf("FirstPopup/Holder"), Screen::Size / 2) << "the dimmer is dead during the slide";
        EXPECT_GT((CenterOf("FirstPopupClose").x - 260) * Forward(), 0);
        goBack();
        EXPECT_FALSE(Shows("FirstPopup"));
    }

    Tap("BackButton");
    EXPECT_FALSE(Shows("SecondPanel") || Shows("HomeTab"));
    PressBack();
    EXPECT_FALSE(Shows("FirstPanel") || Shows("BackButton"));
    EXPECT_TRUE(Shows("HomeTab"));
    Tap("Play");
}

TEST_F(BackStack, ASecondHideDuringTheSlideLeavesThePopupBeneathCounted) {
    StoredSettings::SetEffectsEnabled(false);
    Find<PVL_LevelThreePanel>("FirstPopup").Show();
    Find<PVL_LevelThreePanel>("SecondPopup").Show();
    int hidden = 0;
    // Both calls land in the same slide, as no frame is stepped between them. Each callback has to
    // run, yet the covering count may drop by just one: dropping twice would enable the level one
    // canvas while FirstPopup is still up.
    for (int i = 0; i < 2; ++i) Find<PVL_LevelThreePanel>("SecondPopup").Hide([&] { ++hidden; });
    Settle();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(PVL_LevelOneParent::Instance()->Canvas->Enabled());

    Find<PVL_LevelThreePanel>("FirstPopup").Hide();
    EXPECT_TRUE(PVL_LevelOneParent::Instance()->Canvas->Enabled());
}

TEST_F(BackStack, OnlyTheLowestCoveringLayerBlurs) {
    StoredSettings::SetEffectsEnabled(true);
    Find<PVL_LevelTwoPanel>("FirstPanel").Show();
    Find<PVL_LevelThreePanel>("FirstPopup").Show();
    GenericPopUp::ShowLoading();
    EXPECT_TRUE(FindNode("LevelTwoBlur")->ActiveSelf());
    EXPECT_FALSE(FindNode("LevelThreeBlur")->ActiveSelf() || FindNode("LoadingBlur")->ActiveSelf());
    GenericPopUp::HideLoading();
}

TEST_F(BackStack, AHandlerRunsInTheNextFrameAndWhatItPushesStays) {
    std::string ran;
    BackManager::RegisterBack([&] { ran += "a"; });
    BackManager::RegisterBack([&] {
        ran += "b";
        BackManager::RegisterBack([&] { ran += "c"; });
    });
    BackManager::Instance().Back([&] { ran += "+"; });
    // Neither request runs its handler yet. In the next frame the first takes the top handler, b,
    // followed by its own "+"; b pushes c, and the second request then takes c. Handler a stays,
    // hence the count of 1. Picking both handlers at the time of the call would give "b+a".
    BackManager::Instance().Back();
    EXPECT_EQ(ran, "");
    Driver.Step();
    EXPECT_EQ(ran, "b+c");
    EXPECT_EQ(BackManager::Count(), 1);
}

TEST_F(BackStack, IsFreeAgainAfterAnyOrderOfOpeningAndClosing) {
    const auto overlay = OverScenesElement::Instance();
    const std::vector<Action> moves{
        [] { Find<PVL_LevelTwoPanel>("FirstPanel").Show(); },
        [] { Find<PVL_LevelTwoPanel>("SecondPanel").Show(); },
        [] { Find<PVL_LevelThreePanel>("FirstPopup").ShowWithBack(); },
        [] { Find<PVL_LevelThreePanel>("FirstPopup").Hide(); },
        [] { Find<PVL_LevelThreePanel>("SecondPopup").ShowWithBack(); },
        [] { GenericPopUp::ShowMessage("Quit", "Quit-Pop-Up"); },
        [] { GenericPopUp::SimpleMessagePopUp().Hide(); },
        [] { GenericPopUp::ShowLoading(); },
        [] { GenericPopUp::HideLoading(); },
        [] { GenericPopUp::ShowGenericReward("", {}); },
        [] { GenericPopUp::HideGenericReward(); },
        [&] { overlay->ShowLoading(); },
        [&] { overlay->HideLoading(); },
        [] { Input::PressKey(Key::Escape); },
        [&] {
            Driver.Press(Outside);
            Driver.Release();
        },
    };

    // The fixed seed, used with a plain remainder instead of a distribution, gives the same moves
    // on each run, so a failing round can be repeated.
    std::minstd_rand random(7);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (int move = 0; move < 12; ++move) {
            moves[random() % moves.size()]();
            // Between 0 and 7 frames pass, so a move can hit the slide that an earlier one began.
            for (auto frames = random() % 8; frames > 0; --frames) Driver.Step();
        }
        Settle();
        overlay->HideLoading();
        GenericPopUp::HideLoading();
        GenericPopUp::HideGenericReward();
        GenericPopUp::SimpleMessagePopUp().Hide();
        Settle();
        // The count is read once, before the loop. A press too many would find the stack empty and
        // open the quit popup over the home page.
        for (int open = BackManager::Count(); open > 0; --open) PressBack();

        // These assertions stop the test at the first bad round, since later rounds would start
        // from its leftovers.
        ASSERT_EQ(BackManager::CanBackLocker(), 0);
        ASSERT_EQ(GenericPopUp::CanDisableCanvasBlocker(), 0);
        ASSERT_EQ(Element("Play")["tappable"], true);
        ASSERT_TRUE(Shows("HomeTab"));
    }
}

TEST_P(Tabs, APageSlidesInFromTheSideOfItsButtonAndBackLeadsHome) {
    std::vector<float> buttons;
    // The order is compared without Forward(), because the bar keeps its sides in both reading
    // directions.
    for (const char* tab : {"ProfileTab", "StoreTab", "LeaderboardsTab", "FriendsTab", "HomeTab"})
        buttons.push_back(CenterOf(tab).x);
    EXPECT_TRUE(std::ranges::is_sorted(buttons, std::greater{})) << "the bar runs from the right";
    Do("tap StoreTab");
    EXPECT_GT(CenterOf("StorePage").x, 260) << "a lower page comes in from the right";
    PressBack();
    ExpectAtRestOn(PVL_NavBar::StoreTab);
    EXPECT_FALSE(Shows("PopUpBody"));
    EXPECT_EQ(GameStatics::HappyEvents, 1);

    Bar().UpdateCoins(1'234'567, true);
    EXPECT_EQ(Bar().TopBar->CoinsCount->Text(), "1,234,567");
    PressBack();
    ExpectAtRestOn(PVL_NavBar::HomeTab);
    EXPECT_EQ(Element("ProfileTab")["tappable"], false) << "its page is empty";
    Tap("CoinsButton");
    ExpectAtRestOn(PVL_NavBar::StoreTab);
    Do("tap FriendsTab");
    EXPECT_LT(CenterOf("FriendsPage").x, 260) << "a higher page comes in from the left";
    EXPECT_GT(CenterOf("StorePage").x, 260);
    ExpectAtRestOn(PVL_NavBar::FriendsTab);
}

TEST_P(Tabs, ASwipeAlwaysEndsOnOnePage) {
    Drag(100);
    // The page follows the finger one to one, the first 50 units included. A release after 100
    // falls back to the page it came from, while 300 is enough to turn it.
    EXPECT_FLOAT_EQ(CenterOf("HomePage").x, 260 - 100);
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::HomeTab);

    Drag(300);
    Input::CancelPointer();
    ExpectAtRestOn(PVL_NavBar::HomeTab);

    Drag(300);
    // A popup that opens under a held finger must call the swipe off, so the release that follows
    // turns no page even after 300 units.
    GenericPopUp::ShowMessage("Quit", "Quit-Pop-Up");
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::HomeTab);
    Tap("PopUpOk");

    // Released up in the band where no swipe can start.
    Drag(300, 900);
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::FriendsTab);
    Drag(-300);
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::HomeTab);
    Drag(-300);
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::HomeTab);  // there is no page beyond home
    Drag(300);
    Driver.Release();
    ExpectAtRestOn(PVL_NavBar::FriendsTab);

    // The next page is empty and is passed over; beyond the store there is only an empty one.
    for (int swipe = 0; swipe < 2; ++swipe) {
        Drag(300);
        Driver.Release();
        ExpectAtRestOn(PVL_NavBar::StoreTab);
    }
}

}  // namespace
}  // namespace Pelvar
