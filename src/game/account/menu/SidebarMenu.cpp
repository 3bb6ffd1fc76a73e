/*
 * Slides the menu in and out, unfolds its notification list, fades pages in over the tabs and
 * links the account to sign-in providers. The movements share Reveal, which drives a pose function
 * and leaves the final switching off to a completion callback. Opening the menu or a page
 * registers a back action, and SlideOut takes the menu's own one off again before closing. _isOpen
 * and _isListOpen change as soon as a movement starts, so they tell where things are heading, not
 * whether the tween is done.
 */
#include "game/account/menu/SidebarMenu.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/details/AccountLine.h"
#include "game/account/menu/HarvelundePanel.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/feedback/NotificationPopUpElement.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/NavBar.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float SlideSeconds = 0.25f;
constexpr float ListSeconds = 0.2f;
constexpr float ButtonSeconds = 0.15f;
constexpr int MakerPage = 0;

/// Runs `pose` from 0 to 1 or, to hide, from 1 to 0, in place of the target's other tweens.
Tween Reveal(const Object& target, bool show, float seconds, std::function<void(float)> pose) {
    Tweens::Kill(target);
    // Sets the starting pose at once, so nothing shows in its old place before the tween's first
    // step.
    pose(show ? 0 : 1);
    return Tweens::Value(target, 0, 1, seconds, pose)
        .SetEase(show ? AnimationCurves::STANDARD_EASE_IN() : AnimationCurves::STANDARD_EASE_OUT());
}

/// From one width to that side (-1 the start, 1 the end) to the node's place.
std::function<void(float)> SlideFrom(Node& node, float side) {
    // For a node 800 wide and side -1, x runs from -800 through -400 at half way to 0. The node is
    // held by reference and must outlive the tween.
    return [&node, side](float shown) { node.SetAnchoredPosition({side * node.Size().x * (1 - shown), 0}); };
}

}  // namespace

REGISTER_COMPONENT(SidebarMenu);

void SidebarMenu::Awake() {
    // The search for an instance would not find the menu once it is closed.
    _instance = this;
    // The menu stays active until Start switches it off, so it waits a screen's width aside.
    // SlideIn sets the position anew.
    GetNode().SetAnchoredPosition({Screen::Width, 0});
}

void SidebarMenu::Start() {
    // Must be read while the list is still folded, as ExpandNotificationsList adds the list's
    // height to it.
    _closedHolderHeight = _notificationHolder->Size().y;
    if (_menuButton) _menuButton->OnClick.Replace(*this, [this] { PressMenuButton(); });
    _closeButton->OnClick.Add(*this, [this] { SlideOut(); });
    _makerButton->OnClick.Add(*this, [this] { ShowPage(MakerPage); });
    _notificationButton->OnClick.Add(*this, [this] { ExpandNotificationsList(); });
    _makerPanel->Init();
    InitializeLinkButtons();
    SetActive(false);
}

void SidebarMenu::PressMenuButton() {
    // While the bar is in back mode, the same button goes back instead of opening the menu.
    if (const auto bar = NavBar::Instance(); bar && bar->UseBack()) return BackManager::Instance().Back();
    // A screen that is sliding may be about to open another, which would lie beneath the menu.
    if (BackManager::CanBackLocker() > 0) return;
    if (isShowingPopUp && notificationPopUp) notificationPopUp->Hide();
    SlideIn();
}

void SidebarMenu::ShowAccount() {
    _avatar->SetSprite(PelvarPlayer::LocalPlayerAvatar());
    _playerName->SetUnshapedText(PelvarPlayer::LocalMiniProfile().DisplayName);
    _emailAddress->Follow(AccountLine);
}

void SidebarMenu::SlideIn() {
    // Tests the node and not _isOpen: during the closing slide the node is still active, and the
    // menu can't be reopened until that slide has ended.
    if (GetNode().ActiveSelf()) return;
    ShowAccount();
    SetActive(true);
    Reveal(*this, true, SlideSeconds, SlideFrom(GetNode(), -1)).SetEase(AnimationCurves::ACCELERATE_EASE());
    PVL_NavBar::AllowSwiping(false);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelShow);
    _isOpen = true;
    // Registered with the menu as owner, which is how SlideOut finds the entry. The action is
    // Close and not SlideOut, because a back press is already using the entry.
    BackManager::RegisterBack(Guard([this] { Close(); }), this);
}

void SidebarMenu::SlideOut() {
    if (!_isOpen) return;
    // Without this, the entry would outlast the menu and a later back press would close it a
    // second time.
    BackManager::ConsumeBackOf(*this);
    Close();
}

void SidebarMenu::Close() {
    _isOpen = false;
    // Folds the list along with the menu, so the next opening starts folded. Its 0.2 seconds fit
    // within the slide's 0.25, so the list's own completion is due before the menu is switched
    // off.
    if (_isListOpen) ExpandNotificationsList();
    Reveal(*this, false, SlideSeconds, SlideFrom(GetNode(), -1)).OnComplete(*this, [this] {
        SetActive(false);
    });
    GameStatics::GeneralDebugLogger.Log("Side bar slide out");
    PVL_NavBar::AllowSwiping(true);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelHide);
}

void SidebarMenu::ShowPage(int index) {
    CanvasGroup& page = *_pages.at(index);
    // A page opens only from the open menu, and one that is still fading out counts as active and
    // is left alone.
    if (!_isOpen || page.GetNode().ActiveSelf()) return;
    // Comes first, so that the menu's back entry is gone before the page adds its own, and so that
    // FadePage's swipe setting follows the one in Close.
    SlideOut();
    FadePage(page, true);
    BackManager::RegisterBack(Guard([&page] { FadePage(page, false); }));
}

void SidebarMenu::FadePage(CanvasGroup& page, bool show) {
    // Needed for hiding as well, since the fade has to be visible. The completion then settles
    // whether the page stays active.
    page.SetActive(true);
    Reveal(page, show, SlideSeconds, [&page](float shown) {
        page.SetAlpha(shown);
    }).OnComplete(page, [&page, show] { page.SetActive(show); });

    PVL_NavBar& bar = *PVL_NavBar::Instance();
    show ? bar.Hide(false) : bar.Show(false);
    bar.SetUseBack(show);
    bar.EnableSwipeNav = !show;
}

void SidebarMenu::ExpandNotificationsList() {
    _isListOpen = !_isListOpen;
    _notificationList->SetActive(true);
    const auto pose = [this](float open) {
        // With a closed height of 80 and a list 400 high, half way gives an arrow at 90 degrees
        // and a holder 80 + 200 = 280 high.
        _notificationExpandArrow->SetLocalRotation(180 * open);
        const float height = _closedHolderHeight + _notificationList->GetNode().Size().y * open;
        _notificationHolder->SetSize({_notificationHolder->Size().x, height});
    };
    Reveal(*_notificationHolder, _isListOpen, ListSeconds, pose).OnComplete(*this, [this] {
        // Reads the member when the tween ends. Only a list that has closed is scrolled back,
        // switched off and reported as read.
        if (_isListOpen) return;
        _notificationList->SetVerticalPosition(1);
        _notificationList->SetActive(false);
        OnNotificationsRead();
    });
}

void SidebarMenu::MoveMenuButton(bool show, bool instant) {
    if (!_menuButton) return;
    // No presses while the button moves; the tween's completion allows them again if it was shown.
    _menuButton->SetInteractable(false);
    const Tween move = Reveal(*_menuButton, show, ButtonSeconds, SlideFrom(_menuButton->GetNode(), 1))
                           .OnComplete(*this, [this, show] { _menuButton->SetInteractable(show); });
    if (instant) move.Complete();
}

void SidebarMenu::InitializeLinkButtons() {
    // Guests link too: that is how they keep their account.
    const auto offer = [this](Button& button, AuthProvider provider, bool* isLinked, const char* failureKey) {
        button.SetInteractable(!*isLinked);
        // Replace and not Add, because this method runs again after each successful link and the
        // handlers would pile up.
        button.OnClick.Replace(*this, [=] { Link(provider, isLinked, failureKey); });
    };
    offer(*_facebookLinkButton, AuthProvider::Facebook, &PelvarPlayer::IsFacebookLinked,
          "Facebook-Link-Failed-Message");
    offer(*_googleLinkButton, AuthProvider::GoogleAccount, &PelvarPlayer::IsGoogleLinked,
          "Google-Link-Failed-Message");
}

void SidebarMenu::Link(AuthProvider provider, bool* isLinked, const char* failureKey) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Holds no menu, as the answer may come after it is gone. The flag is set first, so that
    // InitializeLinkButtons, if a menu is found, disables the button just used.
    const auto onLinked = [isLinked] {
        *isLinked = true;
        FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Profile,
                                                 Translation::Get("Account-Link-Success"));
        if (const auto menu = Instance()) {
            menu->ShowAccount();
            menu->InitializeLinkButtons();
        }
    };
    Authentication::LinkProvider(provider, onLinked, [failureKey](bool, const std::string&) {
        GenericPopUp::ShowMessage("Account-Link-Failed-Title", failureKey);
    });
}

}  // namespace Pelvar
