/*
 * Reports a failed change twice over, first as the general error banner and then as a popup that
 * the back action can't dismiss, so `onAcknowledged` waits for the button.
 */
#include "game/account/details/FailureNotice.h"

#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

void ShowFailureNotice(VoidCallback onAcknowledged) {
    FeedbackManager::ShowGeneralError();
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw("General-Error-Occurred-Title"))
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Submit"), std::move(onAcknowledged))
        .Show();
}

}  // namespace Pelvar
