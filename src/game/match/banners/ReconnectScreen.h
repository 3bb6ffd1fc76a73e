#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Covers the match while a connection is lost.
class ReconnectScreen final : public Component {
public:
    /// With `leave`, a cancel button offers to give up; without, the player can only wait for another.
    void Show(const std::string& title, Action leave);
    void Hide() const { SetActive(false); }

private:
    static void ConfirmLeaving(Action leave);

    Element<Label> ReconnectTitle{this, "ReconnectTitle"};
    Element<Label> _hint{this, "ReconnectHint"};
    Element<Button> CancelReconnectButton{this, "CancelReconnect"};
};

}  // namespace Pelvar
