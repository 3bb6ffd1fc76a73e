/*
 * Fills one results row from a seat's score, picture and outcome, and points the row's button at
 * that player's card. The id to open is kept in the row, so a tap long after Show still knows whom
 * to ask for.
 */
#include "game/overlay/results/PVL_ResultPanelElement.h"

#include "game/foundation/MatchInHand.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/hub/PhotonManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ResultPanelElement);

void PVL_ResultPanelElement::Show(const PVL_PlayerInfoUI& seat, bool isWinner) {
    SetActive(true);
    AddMiniProfileButton(seat);
    Crown->SetActive(isWinner);
    PlayerScore->SetText(std::to_string(seat.PlayerTotalScore));
    if (const auto picture = seat.PlayerProfilePicture->ActivePictureDetails)
        PlayerPicture->SetPlayerPicture(picture);
}

void PVL_ResultPanelElement::AddMiniProfileButton(const PVL_PlayerInfoUI& seat) {
    // The row's tap target is its only button.
    Button* button = GetNode().GetInChildren<Button>(true);
    if (!button) return;
    const Ref<PhotonManager> hub = PhotonManager::Instance();
    const bool bot = seat.PlayerInfo.IsAI;
    _userId = bot ? seat.PlayerInfo.BotInfo.UserId : seat.PlayerInfo.UserId;
    // Bots of a game on this device and of VIP rooms have no card.
    const bool vip = MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP;
    // A bot passes this test in online matches outside VIP rooms. The player's own row and a seat
    // with no id stay untappable.
    const bool opens = hub && hub->LooksOnline() && !(bot && vip) && !_userId.empty() && !seat.IsMine();
    // Taken off before the test below, so a row shown again neither stacks handlers nor keeps one
    // from an earlier seat.
    button->OnClick.Remove(*this);
    button->SetInteractable(opens);
    if (!opens) return;
    button->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        MatchEvents::Get().CardAsked(_userId, false);
    });
}

}  // namespace Pelvar
