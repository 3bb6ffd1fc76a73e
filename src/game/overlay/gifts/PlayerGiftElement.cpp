/*
 * Shows one player as a toggle row and keeps the stored flag, the toggle and the mark in step. A
 * tap and a call from the menu both end in SetSelected, which tells the menu through the
 * callbacks. PopulatePlayer resets the row without calling them.
 */
#include "game/overlay/gifts/PlayerGiftElement.h"

#include "game/foundation/MatchInHand.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {

REGISTER_COMPONENT(PlayerGiftElement);

void PlayerGiftElement::Start() {
    Toggle->OnValueChanged.Add(*this, [this](bool on) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (on != _selected) SetSelected(on);
    });
}

// The callbacks run last, when the row already shows its new state, and they run even if the state
// did not change.
void PlayerGiftElement::SetSelected(bool selected) {
    _selected = selected;
    Toggle->SetIsOnWithoutNotify(selected);
    Selection->SetActive(selected);
    Call(selected ? SelectionCallback : UnSelectionCallback);
}

void PlayerGiftElement::PopulatePlayer(int seat, const std::string& name, const PVL_PlayerInfoUI& panel) {
    Index = seat;
    PlayerName->SetText(name);
    _selected = false;
    Toggle->SetIsOnWithoutNotify(false);
    Selection->SetActive(false);
    // In offline mode the picture stays as the layout has it.
    if (hosted::RoomClient::Instance().OfflineMode()) return;

    const PVL_PlayerInfoUI::PelvarPlayerInfo& player = panel.PlayerInfo;
    // In a VIP match a bot gets the default picture; elsewhere it shows the profile in BotInfo.
    if (player.IsAI && MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP) {
        PlayerPicture->SetDefault(FeedbackManager::DefaultCPUAvatar());
    } else if (player.IsAI) {
        PlayerPicture->SetPlayerPicture(player.BotInfo.AvatarUrl, player.BotInfo.UserId,
                                        player.BotInfo.IsVIP());
    } else {
        PlayerPicture->SetPlayerPicture(player.AvatarUrl, player.UserId, player.IsVIP);
    }
}

}  // namespace Pelvar
