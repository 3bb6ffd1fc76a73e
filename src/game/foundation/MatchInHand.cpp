#include "game/foundation/MatchInHand.h"

#include "game/foundation/GameStatics.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {

REGISTER_COMPONENT(MatchInHand);

bool MatchInHand::IsVoiceMatch() {
    if (const TournamentInfo* tournament = TournamentOfMatch()) return tournament->Data.IsVoiceActivated;
    const auto state = Instance();
    return state && state->GameMode == OnlineGameMode::VIP;
}

const TournamentInfo* MatchInHand::TournamentOfMatch() {
    const auto state = Instance();
    if (!state || state->GameMode != OnlineGameMode::Tournament) return nullptr;
    return state->SelectedTournament.get();
}

void MatchInHand::ResetValues() {
    RefreshPlayerCustomProperties();
    InGame = false;
    InvitedFriendInfo.reset();
    BotInfo.reset();
    PlayerIndex = -1;
    Reconnecting = false;
    AwaitsState = false;
    IsPaused = false;
    OtherPlayerIntentionallyLeft = false;
    GameMode = OnlineGameMode::Normal;
    CurrentRoom.clear();
    SelectedTier.reset();
    SelectedTournament.reset();
    TournamentPhotonHandler::ResetValues();
    if (const auto hub = PhotonManager::Instance()) {
        hub->OnlineAi = false;
        hub->OnlineFriendType = OnlineFriendType::NotActive;
    }
    // A VIP room named by a link or an invitation is joined only from the state that named it.
    if (const auto vip = VIPPhotonManager::Instance()) vip->AcceptedRoom.reset();
}

void MatchInHand::RefreshPlayerCustomProperties() {
    const auto& selection = GameStatics::Instance()->ItemSelection();
    hosted::RoomClient::Instance().SetPlayerProperties(
        {{"Striker", selection.Striker()}, {"Avatar", selection.Character()}, {"Pucks", selection.Pucks()}});
}

}  // namespace Pelvar
