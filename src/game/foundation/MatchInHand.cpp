/*
 * Answers questions about the current match and returns its state to idle. IsVoiceMatch asks
 * TournamentOfMatch first, so a selected tournament's own flag decides before the VIP mode is
 * considered. Both queries cope with a missing instance.
 */
#include "game/foundation/MatchInHand.h"

#include "game/foundation/GameStatics.h"
#include "hosted/rooms/RoomClient.h"
#include "records/Tournaments.h"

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

// IsOffline and DisconnectedManually are not touched, so they outlast a reset. The event comes
// last, so that its listeners find the idle values already in place.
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
    Reset();
}

void MatchInHand::RefreshPlayerCustomProperties() {
    const auto& selection = GameStatics::Instance()->ItemSelection();
    hosted::RoomClient::Instance().SetPlayerProperties(
        {{"Striker", selection.Striker()}, {"Avatar", selection.Character()}, {"Pucks", selection.Pucks()}});
}

}  // namespace Pelvar
