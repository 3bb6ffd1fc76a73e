#include "game/modes/tables/PVL_GamePlayMode.h"

#include "game/account/PelvarPlayer.h"
#include "game/modes/tables/PVL_OnlinePlayPanel.h"
#include "game/online/hub/PhotonManager.h"
#include "game/store/powder/PVL_OutOfPowder.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_GamePlayMode);

void PVL_GamePlayMode::Awake() {
    Offer(*DefaultButton, GamePlayType::Default);
    Offer(*TeamsButton, GamePlayType::Teams);
    Offer(*FreeForAll, GamePlayType::FreeForAll);
}

void PVL_GamePlayMode::Offer(Button& button, GamePlayType type) {
    button.OnClick.Add(*this, [this, type] {
        // The buttons can still be hit while the popup slides out.
        if (!_hasBackHandler) return;
        PhotonManager::Instance()->GameType = type;
        PlayOnline();
    });
}

void PVL_GamePlayMode::Show(Action callback) {
    if (GetNode().ActiveSelf()) return;
    _hasBackHandler = true;
    ShowWithBack([this] { OnHide(); }, std::move(callback));
}

void PVL_GamePlayMode::OnHide() {
    _hasBackHandler = false;
    Hide();
}

void PVL_GamePlayMode::PlayOnline() {
    BackManager::ConsumeBackOf(*this);
    OnHide();
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    PhotonManager::Instance()->GameState = GameplayState::Online;
    PVL_LevelTwoParent::Instance()->OnlinePlayPanel->Show(
        [] {
            if (PelvarPlayer::LocalStats().PowderUses == 0)
                PVL_LevelThreeParent::Instance()->OutOfPowderPanel->Show();
        },
        Guard([this] { Show(); }));
}

}  // namespace Pelvar
