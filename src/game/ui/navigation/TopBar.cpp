/*
 * Gives the top bar's buttons their actions and switches them between normal and back mode.
 * ShowBackMode does not depend on Init and may run before it. Outside back mode it reads the store
 * tab from the PVL_NavBar instance, which must exist by then.
 */
#include "game/ui/navigation/TopBar.h"

#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {

REGISTER_COMPONENT(TopBar);

void TopBar::Init() {
    BackButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        BackManager::Instance().Back();
    });
    SettingsButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        HomeScreen::Get().HideNotifications();
        HomeScreen::Get().ShowSettings();
    });
    NotificationButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        HomeScreen::Get().ShowNotifications();
    });
    CoinsButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // Goes through the tab's own tap handler, so its checks for moving pages and a missing
        // screen apply here too.
        PVL_NavBar::Instance()->Toggles[PVL_NavBar::StoreTab]->OnClick();
    });
}

void TopBar::ShowBackMode(bool useBack) {
    BackButton->SetActive(useBack);
    _menuButtonHolder->SetActive(!useBack);
    NotificationButton->SetActive(!useBack);
    SettingsButton->SetActive(!useBack);

    // In back mode the bar is not consulted at all. The plus icons follow the same value, so they
    // show just when the button can be pressed.
    const bool leadsToStore = !useBack && PVL_NavBar::Instance()->Toggles[PVL_NavBar::StoreTab]->HasScreen();
    CoinsButton->SetInteractable(leadsToStore);
    for (const Ref<Node>& plus : _coinsPlusIcons) plus->SetActive(leadsToStore);
}

}  // namespace Pelvar
