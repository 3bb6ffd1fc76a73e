/*
 * Shows the full-disk message through the ordinary text popup and remembers its showing number, so
 * later calls can tell whether that same popup is still up.
 */
#include "game/ui/popups/DiskFullNotice.h"

#include "base/Format.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"

namespace Pelvar::DiskFullNotice {
namespace {

struct State {
    /// Of the popup canvas.
    int Showing = 0;
};

State& Current() {
    return engine::World::Current().Service<State>();
}

}  // namespace

void Show() {
    if (IsOpen() || !GenericPopUpUi::Instance()) return;
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Data-Folder-Full-Title"))
        .SetMessage(
            base::Format(StringExtension::IsolateValues(Translation::GetRaw("Data-Folder-Full-In-Play")),
                         engine::Device::DataFolder().string()))
        .OnSubmit(Translation::Get("Close"))
        .Show();
    // Read straight after `Show`, when the open showing is the one just made.
    Current().Showing = GenericPopUpUi::Instance()->OpenShowing();
}

bool IsOpen() {
    const int showing = Current().Showing;
    // Zero is ruled out first, because `OpenShowing` also gives 0 when nothing is open.
    return showing != 0 && GenericPopUpUi::Instance() && GenericPopUpUi::Instance()->OpenShowing() == showing;
}

}  // namespace Pelvar::DiskFullNotice
