/*
 * Builds a small home scene from real interface pieces and gives tests short ways to find, tap and
 * wait on it. SetUp defines the sample layouts, loads the pre-login scene and then home; TearDown
 * checks that the test left nothing locked and logged no error. The helpers work through the
 * inherited Driver and wait after acting, so a check may follow them directly. A second fixture
 * repeats this in a given language, and the macro at the end supplies three.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/gui/Widgets.h"
#include "game/Game.h"
#include "game/GameTest.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

/// The real bars, canvases and pieces in a home scene of small sample screens, with nobody signed in. Every
/// test must end with the back key free and no error logged.
class InterfaceTest : public GameTest {
protected:
    // A fixture that overrides this must call it before touching the scene, as the one below does.
    // The layouts are defined ahead of the first load, so that the scenes are built from these
    // samples. Tests refer to names such as Play, so renaming a node here breaks them.
    void SetUp() override {
        PrepareGame();
        Layout::Define("scenes/startup", R"(<Layout>
            <GameStatics/>
            <Include file="ui/audio"/> <Include file="ui/popups"/>
            <Include file="ui/feedback"/> <Include file="ui/loading-overlay"/>
        </Layout>)");
        Layout::Define("scenes/home", R"(<Layout>
            <Canvas name="HomeGround"><Include file="ui/home-ground"/></Canvas>
            <Canvas name="LevelOne" order="10" with="PVL_LevelOneParent CanvasGroup">
                <Node name="ProfilePage" active="false"/>
                <Node name="StorePage" active="false"><Label key="Tab-Store"/></Node>
                <Node name="LeaderboardsPage" active="false"/>
                <Node name="FriendsPage" active="false"><Label key="Tab-Friends"/></Node>
                <Node name="HomePage"><GoldButton name="Play" key="Continue" w="300"/></Node>
            </Canvas>
            <Canvas name="LevelTwo" order="20" with="PVL_LevelTwoParent">
                <Blur name="LevelTwoBlur" active="false"/>
                <LevelTwoPanel name="FirstPanel" with="PVL_LevelTwoPanel" key="Tab-Store"/>
                <LevelTwoPanel name="SecondPanel" with="PVL_LevelTwoPanel" key="Tab-Friends"/>
            </Canvas>
            <Include file="ui/bars"/>
            <Canvas name="LevelThree" order="40" with="PVL_LevelThreeParent">
                <Blur name="LevelThreeBlur" active="false"/>
                <LevelThreePopup name="FirstPopup" with="PVL_LevelThreePanel" key="Gate-Offline-Title">
                    <Emblem/> <Label style="paragraph" key="Gate-Offline-Message"/> <GoldButton key="Continue"/>
                </LevelThreePopup>
                <LevelThreePopup name="SecondPopup" with="PVL_LevelThreePanel" key="Tab-Friends"/>
            </Canvas>
        </Layout>)");
        Scenes::Load(GameStatics::PRELOGIN);
        Driver.Wait(1.5);
        LoadHome();
    }

    // The wait lets a last slide finish before the two counters are read. Both must be back at
    // zero, so a test that opens a panel or popup has to close it again.
    void TearDown() override {
        Driver.Wait(0.5);
        EXPECT_EQ(BackManager::CanBackLocker(), 0);
        EXPECT_EQ(GenericPopUp::CanDisableCanvasBlocker(), 0);
        EXPECT_EQ(Log::ErrorCount(), _errorsBefore);
    }

    // The wait is part of the call, so tests that load home again need none of their own.
    void LoadHome() {
        Scenes::Load(GameStatics::HOME);
        Driver.Wait(2);
    }

    template <class T>
    static T& Find(std::string_view name) {
        // The name may be a path, as in "Play/Label", which reaches a part inside another.
        return *Ref<T>(Ref<Node>(FindNode(name))->Get<T>());
    }
    static Vec2 CenterOf(std::string_view name) { return Ref<Node>(FindNode(name))->WorldRect().Center(); }

    /// Each of these then waits until any slide is over.
    void Tap(const std::string& name) {
        // Where half a second matters to a test, it calls Do directly instead.
        Do("tap " + name);
        Settle();
    }
    // Takes a point and not a name, so it can also press where no named element lies, such as
    // Outside.
    void TapAt(Vec2 point) {
        Driver.Press(point);
        Driver.Release();
        Settle();
    }
    void PressBack() {
        Do("key escape");
        Settle();
    }
    void Settle() { Driver.Wait(0.5); }

    /// Above every popup's body and below the top bar.
    static constexpr Vec2 Outside{260, 830};

private:
    // Taken when the fixture is constructed, before SetUp, so errors logged while the scenes load
    // count against the test, and those of earlier tests do not.
    const int _errorsBefore = Log::ErrorCount();
};

/// The same in each language.
class InterfaceInEveryLanguage : public InterfaceTest, public testing::WithParamInterface<Language> {
protected:
    // The language changes after home has loaded, so the labels already on screen must follow it.
    void SetUp() override {
        InterfaceTest::SetUp();
        LanguageSelector::ChangeLanguage(GetParam());
    }

    /// 1 where reading goes to the right, and -1 where it goes to the left.
    static float Forward() { return LanguageSelector::IsLTR() ? 1 : -1; }
};

// Use it once per suite, after the suite's name is declared, and end it with a semicolon.
// GoogleTest reports a TEST_P suite that is never instantiated as a failure. The language's number
// picks the test's name from LanguageAbbriv, so that list must keep the order of the enum.
#define RUN_IN_EVERY_LANGUAGE(Suite)                                                            \
    INSTANTIATE_TEST_SUITE_P(                                                                   \
        In, Suite, testing::Values(Language::English, Language::Arabic, Language::Hindi),       \
        [](const auto& test) {                                                                  \
            return std::string(LanguageSelector::LanguageAbbriv[static_cast<int>(test.param)]); \
        })

}  // namespace Pelvar
