/*
 * Runs the messages, gifts and settings menus of a match, with the banner and the shade that come
 * with them. The state is _open, which holds the one menu shown or nothing. Going from one menu to
 * another swaps the contents in place; the holder slides only on the first opening and on closing.
 * GiftsManager also closes it through CloseMenuHolder after a gift is sent.
 */
#include "game/overlay/menus/SubMenus.h"

#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/overlay/chat/PopMessagesManager.h"
#include "game/overlay/gifts/GiftsManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float SlideSeconds = 0.2f;
constexpr float HiddenBannerY = 214;
constexpr float HiddenHolderY = -1196;
constexpr float ShadeAlpha = 0.8f;

}  // namespace

REGISTER_COMPONENT(SubMenus);
REGISTER_COMPONENT(TurnButtons);

void SubMenus::Start() {
    const auto hub = PhotonManager::Instance();
    InstantMessagesButton->SetActive(hub->LooksOnline());
    GiftsButton->SetActive(hub->LooksOnline());
    RotateBoard->SetActive(hub->IsLocalGame());

    const bool hasBalance = !MatchInHand::Instance()->IsOffline;
    _coinPill->SetActive(hasBalance);
    // Shown at once, so the number does not count up when the match starts.
    if (hasBalance) UpdateCoins(PelvarPlayer::LocalStats().Coins, true);

    BindButton(InstantMessagesButton, Menu::Messages);
    BindButton(GiftsButton, Menu::Gifts);
    BindButton(SettingsButton, Menu::Settings);
    BackButton->OnClick.Add(*this, [this] { GoBack(); });
    // Both parts begin at their hidden places, so the first opening slides them in from there.
    TopBanner->SetAnchoredPosition({0, HiddenBannerY});
    MenusHolder->SetAnchoredPosition({0, HiddenHolderY});
}

void SubMenus::BindButton(const Element<TurnButtons>& button, Menu menu) {
    button->Button->OnClick.Add(*this, [this, menu] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // The button of the open menu closes it. With nothing open the comparison is false and the
        // menu opens.
        _open == menu ? CloseMenuHolder() : Open(menu);
    });
}

void SubMenus::Update() {
    if (Input::BackReleased() && BackManager::CanBackLocker() == 0) GoBack();
}

void SubMenus::GoBack() {
    // Leaves before the sound, so a back press with no menu open stays silent.
    if (!_open) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    CloseMenuHolder();
}

void SubMenus::UpdateCoins(std::int64_t coins, bool instant) {
    // The exchange stores the new balance and hands over the old one as the start: going from 500
    // to 450 passes 500 and 450, and keeps 450.
    FeedbackManager::UpdateNumbers(std::exchange(_shownCoins, coins), coins, *Coins, instant);
}

void SubMenus::Open(Menu menu) {
    // Must come before CloseMenus, which empties _open; otherwise changing from gifts to settings
    // would slide the holder in again.
    InsertTopBanner();
    CloseMenus();
    _open = menu;
    // Indexed by the value of Menu, so the titles must keep its order, and a new menu needs an
    // entry here and a case in ShowMenu.
    static constexpr const char* Titles[] = {"Messages", "Gifts", "Settings"};
    TitleText->SetKey(Titles[static_cast<int>(menu)]);
    ShowMenu(menu, true);
    if (menu == Menu::Messages) MessagesManager->MarkRead();
    if (menu == Menu::Gifts) {
        // Who sits at the table, and what is owned, may have changed since the menu was last open.
        GiftsMenu->PopulatePlayers();
        GiftsMenu->RefreshGridItems();
    }
}

void SubMenus::ShowMenu(Menu menu, bool shown) const {
    switch (menu) {
        case Menu::Messages:
            PopUpsMenu->SetActive(shown);
            InstantMessagesButton->TurnButton(shown);
            break;
        case Menu::Gifts:
            GiftsMenuNode->SetActive(shown);
            GiftsButton->TurnButton(shown);
            break;
        case Menu::Settings:
            ExitMenu->SetActive(shown);
            SettingsButton->TurnButton(shown);
            break;
    }
}

void SubMenus::CloseMenus() {
    // Empties _open and hides the menu it held; with none open it does nothing.
    if (_open) ShowMenu(*std::exchange(_open, std::nullopt), false);
}

void SubMenus::InsertTopBanner() {
    if (!_open) SlideHolder(true);
}

void SubMenus::CloseMenuHolder() {
    if (!_open) return;
    CloseMenus();
    SlideHolder(false);
}

void SubMenus::SlideHolder(bool in) {
    GameManager::Instance()->SetMenuOpen(in);
    const auto setShown = [this](bool shown) {
        for (Node* part : {&ScreenShader->GetNode(), TopBanner.Get(), MenusHolder.Get()})
            part->SetActive(shown);
    };
    // The parts are switched on for both directions, as they must be seen while they move; the
    // callback at the end switches them off after closing.
    setShown(true);

    const Curve& ease = in ? AnimationCurves::STANDARD_EASE_IN() : AnimationCurves::ACCELERATE_EASE();
    // A menu reopened 0.1 seconds into closing would otherwise be switched off by the old callback
    // at 0.2 seconds.
    _slide.Kill();
    _slide = Sequence(*this)
                 .Join(Tweens::Fade(*ScreenShader, in ? ShadeAlpha : 0, SlideSeconds))
                 .Join(Tweens::AnchorMoveY(*TopBanner, in ? 0 : HiddenBannerY, SlideSeconds).SetEase(ease))
                 .Join(Tweens::AnchorMoveY(*MenusHolder, in ? 0 : HiddenHolderY, SlideSeconds).SetEase(ease))
                 .AppendCallback([setShown, in] { setShown(in); });
}

}  // namespace Pelvar
