/*
 * Swaps the panels that stand in the player's way, and starts the offline games from them.
 * `_shown` names the panel that is up, and `Show` and `Hide` both check it first, so repeated
 * calls change nothing. The offline buttons reset the shared match state before a match or the
 * tutorial starts; the retry button hides its panel and leaves the rest to the derived class.
 */
#include "game/ui/gate/OfflinePlayPopup.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr float VignetteAlpha = 0.8f;

void PlayOffline(GameplayState state) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    MatchInHand& game = *MatchInHand::Instance();
    game.InGame = false;
    game.BotInfo.reset();
    game.PlayerIndex = -1;
    game.IsOffline = true;

    // The match state above is set first, because this call may start the match itself. On false
    // the tutorial is loaded from the overlay's action instead. `StartOnDevice` must have been set
    // by now, since calling an empty `std::function` throws.
    if (!OfflinePlayPopup::StartOnDevice(state)) {
        OverScenesElement::Instance()->ShowLoading(
            [] { hosted::RoomClient::Instance().LoadLevel(GameStatics::TUTORIAL); },
            Translation::Get("Preparing-Game"));
    }
}

}  // namespace

void OfflinePlayPopup::Awake() {
    _offlineLocalButton->OnClick.Add(*this, [this] { OfflineLocal(); });
    _offlineCPUButton->OnClick.Add(*this, [this] { OfflineCPU(); });
    _offlineRetryButton->OnClick.Add(*this, [this] { TryConnectionAgian(); });
}

void OfflinePlayPopup::OfflineCPU() {
    PlayOffline(GameplayState::Bot);
}

void OfflinePlayPopup::OfflineLocal() {
    PlayOffline(GameplayState::Offline);
}

void OfflinePlayPopup::TryConnectionAgian() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // First, because a retry that fails at once shows the panel again.
    Hide(*_offlineHolder);
    Retry();
}

void OfflinePlayPopup::Show(Node& holder) {
    // Showing the same panel again must not restart its slide.
    if (_shown == &holder) return;
    _shown = holder;
    for (const Ref<Node>& panel : _holders) {
        // Stops a slide left over from an earlier show or hide. This comes before `_panels` is
        // switched on, so that the end of an old `Hide` cannot leave it off.
        Tweens::Kill(*panel);
        panel->SetActive(panel == &holder);
    }
    _panels->SetActive(true);
    _blur->SetActive(StoredSettings::EffectsEnabled());
    Slide::DimIn(*_vignette, VignetteAlpha);
    Slide::In(holder);
}

void OfflinePlayPopup::Hide(Node& holder) {
    // A late hide of a panel that another has replaced must not take down the new one.
    if (_shown != &holder) return;
    // Cleared as the slide starts, not when it ends, so the same panel can be shown again while it
    // is leaving.
    _shown = nullptr;
    _blur->SetActive(false);
    Slide::DimOut(*_vignette, VignetteAlpha);
    // The parent stays on until the slide is over, or the panel would vanish at once.
    Slide::Out(holder).OnComplete(*this, [this] { _panels->SetActive(false); });
}

}  // namespace Pelvar
