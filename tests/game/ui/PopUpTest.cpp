/*
 * Shows the shared popups, answers them by button, key or outside tap, and checks which callbacks
 * ran and in what order. The callbacks add words to the fixture's list, which the tests compare
 * once the slide-out is over, because an answer is delivered at its end. Most of the tests also
 * watch one of two counters: the back locker and the canvas blocker rise while a popup is up and
 * must come back down once for each hold. The popups are reused from one showing to the next, so
 * settings and callbacks of an earlier one must not leak into a later one.
 */
#include <gmock/gmock.h>

#include "engine/core/Screen.h"
#include "game/foundation/Extensions.h"
#include "game/ui/InterfaceTest.h"
#include "game/ui/popups/GenericPopUpUi.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The base class depends on the template parameter, so code inside this class needs `this->` for a
// name inherited from Fixture. Tests on the two aliases below can use such names directly.
template <class Fixture>
class WithEvents : public Fixture {
protected:
    // The action keeps its own copy of the word but only a pointer to the fixture, so it must not
    // run after the test has ended.
    Action Note(std::string event) {
        return [this, event] { Events.push_back(event); };
    }
    template <class Builder>
    Builder Dressed(Builder builder, ButtonType type = ButtonType::TwoButtons) {
        return builder.SetTitle(Translation::Get("Tab-Profile"))
            .SetType(type)
            .OnSubmit(Translation::Get("Continue"), Note("submit"))
            .OnCancel(Translation::Get("Cancel"), Note("cancel"));
    }
    TextMessagePopUp Message(ButtonType type = ButtonType::TwoButtons) {
        return Dressed(GenericPopUp::SimpleMessagePopUp(), type)
            .SetMessage(Translation::GetRaw("Quit-Pop-Up"));
    }
    // Empties the list as it hands it over, so the next check sees only what happened since.
    std::vector<std::string> TakeEvents() { return std::exchange(Events, {}); }

    std::vector<std::string> Events;
};

using PopUps = WithEvents<InterfaceTest>;
using PopUpKinds = WithEvents<InterfaceInEveryLanguage>;
RUN_IN_EVERY_LANGUAGE(PopUpKinds);

TEST_P(PopUpKinds, EachSlidesUpAloneBlocksTheScreenAndCloses) {
    const std::string message = Translation::GetRaw("Loading-Help-Button-Message");
    // The key is the name of the node that this kind alone may show. A map runs in key order, not
    // in the order written here, so no kind may depend on the one listed above it.
    const std::map<std::string, Action> kinds{
        {"PopUpMessage", [&] { Message().SetMessage(message).Show(); }},
        {"IconMessagePanel",
         [&] { Dressed(GenericPopUp::IconTextMessagePopUp()).SetMessage(message).Show(); }},
        {"SingleLineInput", [&] { Dressed(GenericPopUp::SingleLinePopUp(), ButtonType::OneButton).Show(); }},
        {"MultiLineInput", [&] { Dressed(GenericPopUp::MultiLinePopUp(), ButtonType::OneButton).Show(); }},
        {"ImageSelectorPanel",
         [&] { Dressed(GenericPopUp::SelectImagePopUp(), ButtonType::OneButton).Show(); }},
    };
    for (const auto& [content, show] : kinds) {
        SCOPED_TRACE(content);
        show();
        // Checked before any frame is stepped by the test: the top edge of the body must still lie
        // at or below the bottom of the screen, y = 0, with a little room for rounding.
        EXPECT_LE(FindNode("PopUpBody")->WorldRect().Max.y, 0.01f);
        Settle();
        EXPECT_EQ(CenterOf("PopUpBody"), Screen::Size / 2);
        for (const auto& other : kinds) EXPECT_EQ(Shows(other.first), other.first == content) << other.first;
        for (const Label* label : FindNode("PopUpBody")->GetAllInChildren<Label>()) {
            EXPECT_FALSE(label->IsCutOff()) << label->Text();
        }
        EXPECT_GT((CenterOf("PopUpAccept").x - CenterOf("PopUpReject").x) * Forward(), 0);
        EXPECT_TRUE(Fails("tap Play"));

        // The popup holds the back key, so this press must do nothing. If it closed the popup or
        // ran a callback, the tap or the single "cancel" below would not match.
        PressBack();
        Tap("PopUpReject");
        EXPECT_FALSE(Shows("PopUpBody"));
        EXPECT_THAT(TakeEvents(), ElementsAre("cancel"));
        EXPECT_EQ(BackManager::CanBackLocker(), 0);
    }
}

// A message that comes shaped, as from `Translation::Format`, is shown as it came, however the popup is told
// so.
TEST_P(PopUpKinds, AShapedMessageIsShownAsItCameWhicheverOrderItsTreatmentIsSetIn) {
    const std::string shaped = Translation::Format("Store-Powder-Bought", "10");
    // The treatment has to count even when it is set after the text, so the builder may not shape
    // or wrap the message for good as soon as it receives it.
    for (const bool treatmentFirst : {true, false}) {
        SCOPED_TRACE(treatmentFirst);
        TextMessagePopUp popup = Dressed(GenericPopUp::SimpleMessagePopUp(), ButtonType::OneButton);
        if (treatmentFirst)
            popup.SetMessageFixRtlLetters(false).SetMessageTextWrap(false).SetMessage(shaped);
        else
            popup.SetMessage(shaped).SetMessageFixRtlLetters(false).SetMessageTextWrap(false);
        popup.Show();
        Settle();
        EXPECT_EQ(TextOf("PopUpMessage"), shaped);
        Tap("PopUpOk");
        EXPECT_FALSE(Shows("PopUpBody"));
    }
}

TEST_P(PopUpKinds, InputIsHandedOverAsTyped) {
    const std::string name = Translation::GetRaw("Tab-Home");
    GenericPopUp::SingleLinePopUp()
        .SetInputDefaultValue(name)
        .OnSubmit("Ok", [&](const std::string& text) { Events.push_back(text); })
        .Show();
    Settle();
    Do("type !");
    Tap("PopUpAccept");
    // The name goes in unshaped and must come out unshaped, with the typed sign at its logical
    // end, although the field may draw it in another order.
    EXPECT_THAT(Events, ElementsAre(name + "!"));
}

TEST_P(PopUpKinds, AnAvatarCanBeAcceptedOnlyOnceItIsConfirmed) {
    GenericPopUp::SelectImagePopUp()
        .OnSubmit("Ok", [&](const Sprite& photo,
                            const std::string& path) { Events.push_back(photo ? "photo" : path); })
        .Show();
    Settle();
    Tap("SelectAvatarButton");
    EXPECT_GT((CenterOf("Avatar1").x - CenterOf("Avatar0").x) * Forward(), 0);
    Tap("Avatar3");
    // Picking a picture and then cancelling must leave nothing chosen, so the accept button stays
    // dead.
    Tap("AvatarCancel");
    EXPECT_EQ(Element("PopUpAccept")["tappable"], false);

    Tap("SelectAvatarButton");
    Tap("Avatar5");
    Tap("AvatarSubmit");
    EXPECT_EQ(Find<Image>("PreviewImage").GetSprite().Name(), "avatars/5");
    // Looking again without confirming changes nothing.
    Tap("SelectAvatarButton");
    Tap("Avatar7");
    TapAt(Outside);
    Tap("PopUpAccept");
    // The preview's sprite is called "avatars/5" but the callback gets the bare "5". Avatar7 was
    // tapped and then dismissed with an outside tap, so the confirmed choice stands.
    EXPECT_THAT(Events, ElementsAre("5"));
}

TEST_P(PopUpKinds, RewardsAreShownBeforeTheyCanBeDismissed) {
    GenericPopUp::ShowReward(GenericRewardBox::GenericRewardType::Coins, 25000, "First");
    Settle();
    GenericPopUp::ShowReward(GenericRewardBox::GenericRewardType::VIP, 30, "Second");
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("RewardContinue"));
    Settle();
    EXPECT_THAT(Find<Label>("Package/Amount").Text(), HasSubstr(Extensions::ToDaysFormat(30)));
    // One tap is enough to end it, which shows that the second reward took the place of the first
    // and did not queue behind it.
    Tap("RewardContinue");
    Settle();
    EXPECT_FALSE(Shows("GiftBox"));

    for (const std::size_t count : {3, 1}) {
        GenericPopUp::ShowGenericReward("", std::vector(count, PVL_ItemPrefab::Reward{.Amount = 25000}));
        // Comes while the first list is open and must be ignored: the cell count below stays at 3
        // or 1, not 2.
        GenericPopUp::ShowGenericReward("Ignored", {{}, {}});
        Settle();
        EXPECT_EQ(FindNode("RewardCells")->Children().size(), count);
        EXPECT_EQ(Find<Label>("RewardCells/Amount").Text(), "+25k");
        // With an odd count one cell sits exactly in the middle: 3 / 2 gives index 1 and 1 / 2
        // gives index 0. An even count would have no such cell.
        EXPECT_FLOAT_EQ(FindNode("RewardCells")->Children()[count / 2]->Position().x, 260);
        EXPECT_FALSE(Shows("RewardListTitle") || Shows("RewardListContinue"));
        Driver.Wait(0.6);
        Tap("RewardListContinue");
    }
}

TEST_F(PopUps, ATapOutsideCancelsOnlyAOneButtonPopup) {
    Message(ButtonType::OneButton).Show();
    Settle();
    TapAt(Outside);
    EXPECT_THAT(TakeEvents(), ElementsAre("cancel"));

    Message().Show();
    Settle();
    TapAt(Outside);
    EXPECT_FALSE(Shows("PopUpBody"));
    // A two-button popup does close on an outside tap, but neither of its callbacks runs.
    EXPECT_THAT(Events, IsEmpty());

    Message(ButtonType::OneButton).SetBackBackable(false).SetTitle("").Show();
    Settle();
    TapAt(Outside);
    EXPECT_FALSE(Shows("TitleSection"));
    Tap("PopUpOk");
    EXPECT_THAT(Events, ElementsAre("submit"));
}

TEST_F(PopUps, ASecondPressWhileSlidingOutDoesNothing) {
    Message().Show();
    Settle();
    // Calling OnClick directly keeps all three presses within one moment of the slide-out. The
    // first one decides, and its callback waits for the slide to end, so the list is still empty
    // right after.
    for (const char* button : {"PopUpAccept", "PopUpAccept", "PopUpReject"}) Find<Button>(button).OnClick();
    EXPECT_THAT(Events, IsEmpty());
    Settle();
    EXPECT_THAT(Events, ElementsAre("submit"));
}

TEST_F(PopUps, OneShownDuringTheSlideOutStaysAndLeavesTheFirstItsAnswer) {
    GenericPopUp::SingleLinePopUp()
        .OnSubmit("Ok", [&](const std::string& text) { Events.push_back(text); })
        .Show();
    Settle();
    Do("type first");
    Find<Button>("PopUpAccept").OnClick();
    Dressed(GenericPopUp::SingleLinePopUp()).SetInputDefaultValue("second").Show();
    Settle();
    // Both showings use the same input field, so the first answer has to be taken down before
    // "second" overwrites the text. The lock then stands at 1, held by the second popup alone.
    EXPECT_THAT(TakeEvents(), ElementsAre("first"));
    EXPECT_EQ(BackManager::CanBackLocker(), 1);
    Tap("PopUpReject");
}

TEST_F(PopUps, AReplacedOneGivesBackItsHoldsAndCannotHideItsSuccessor) {
    const TextMessagePopUp first = Message().Show();
    GenericPopUp::ShowMessage("Quit", "Quit-Pop-Up");
    // The handle belongs to a popup that has been replaced. Its callback still runs, but the popup
    // now on screen must stay and keep its single hold on each counter.
    first.Hide(Note("hidden"));
    Settle();
    EXPECT_EQ(BackManager::CanBackLocker(), 1);
    EXPECT_EQ(GenericPopUp::CanDisableCanvasBlocker(), 1);
    Tap("PopUpOk");
    EXPECT_THAT(Events, ElementsAre("hidden"));
}

TEST_F(PopUps, OneThatChecksItsInputKeepsTheBackKeyUntilItHidesItself) {
    auto popup = GenericPopUp::SingleLinePopUp();
    popup.SetInputContentType(SingleLinePopUp::ContentType::Pin)
        .SetCharacterLimit(3)
        .HideOnSubmit(false)
        .OnSubmit("Ok",
                  [&, popup](const std::string& pin) {
                      Events.push_back(pin);
                      if (!pin.empty()) popup.Hide();
                  })
        .Show();
    Settle();
    Tap("PopUpAccept");
    EXPECT_EQ(BackManager::CanBackLocker(), 1);
    Tap("SingleLineInput");
    Do("type 1a٣45");
    Do("key enter");
    Settle();
    // The empty answer is reported without closing the popup. Of "1a٣45" the letter is dropped,
    // the Arabic digit becomes 3 and the limit of three cuts off the 5, which leaves "134".
    EXPECT_THAT(TakeEvents(), ElementsAre("", "134"));

    Dressed(GenericPopUp::SingleLinePopUp()).Show();
    Settle();
    Do("type letters");
    // Seven letters fit, so neither the digits-only type nor the limit of three has survived from
    // the showing before.
    EXPECT_EQ(Find<InputField>("SingleLineInput").Text(), "letters");
    Tap("PopUpReject");
}

TEST_F(PopUps, TheSessionConflictKeepsItsFirstChoicesAndWaitsForTheCaller) {
    GenericPopUp::ShowConflictedSessions(Note("sign out"), Note("use here"));
    GenericPopUp::ShowConflictedSessions(Note("late"), Note("late"));
    Settle();
    Tap("ConflictUseHere");
    // This second tap works only because the first choice left the popup open. It is the caller
    // who hides it, at the end.
    Tap("ConflictSignOut");
    EXPECT_THAT(Events, ElementsAre("use here", "sign out"));
    GenericPopUp::HideConflictSessions();
}

TEST_F(PopUps, TheQuitPopupLeavesNothingOnTheBackStack) {
    // Each press has to open the quit popup afresh. An entry left behind by the outside tap or by
    // the reject button would use up the next press, and no accept button would be there to tap.
    PressBack();
    TapAt(Outside);
    PressBack();
    Tap("PopUpReject");
    PressBack();
    EXPECT_FALSE(World::Current().IsQuitting());
    Tap("PopUpAccept");
    EXPECT_TRUE(World::Current().IsQuitting());
}

TEST_F(PopUps, ASceneLoadFreesTheBackKeyAndAnOldHoldTakesNobodysLock) {
    Message().Show();
    LoadHome();
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
    BackManager::RaiseLock("Test");
    // The old popup outlives the scene load, but its hold was already dropped by it. Closing the
    // popup now must not release a second time, or it would take the lock raised by "Test".
    Tap("PopUpReject");
    EXPECT_EQ(BackManager::CanBackLocker(), 1);
    BackManager::ReleaseLock("Test");
}

}  // namespace
}  // namespace Pelvar
