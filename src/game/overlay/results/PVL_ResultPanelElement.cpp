#include "game/overlay/results/PVL_ResultPanelElement.h"

#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ResultPanelElement);

void PVL_ResultPanelElement::Show(const PVL_PlayerInfoUI& seat, bool isWinner) const {
    SetActive(true);
    Crown->SetActive(isWinner);
    PlayerScore->SetText(std::to_string(seat.PlayerTotalScore));
    if (const auto picture = seat.PlayerProfilePicture->ActivePictureDetails)
        PlayerPicture->SetPlayerPicture(picture);
}

}  // namespace Pelvar
