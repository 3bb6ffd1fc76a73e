/*
 * Shows who the match is waiting for and, if the player may leave, offers a way out that
 * ConfirmLeaving asks about first.
 */
#include "game/match/banners/ReconnectScreen.h"

#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(ReconnectScreen);

void ReconnectScreen::Show(const std::string& title, Action leave) {
    SetActive(true);
    ReconnectTitle->SetText(title);
    _hint->SetKey(leave ? "Reconnecting-Self" : "Reconnecting-Other");
    CancelReconnectButton->SetActive(static_cast<bool>(leave));
    // Each Show replaces the handler, so the button uses the latest action. ConfirmLeaving gets a
    // copy, which lets the player cancel and press again.
    CancelReconnectButton->OnClick.Replace(*this, [leave] { ConfirmLeaving(leave); });
}

void ReconnectScreen::ConfirmLeaving(Action leave) {
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Leave-Room-Title"))
        .SetMessage(Translation::GetRaw("Leave-Room-Message"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Leave"), std::move(leave))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

}  // namespace Pelvar
