#pragma once

#include "game/foundation/Callbacks.h"

namespace Pelvar {

/// Says that a change of the profile was not stored: a banner, and a popup that only its button closes.
void ShowFailureNotice(VoidCallback onAcknowledged = {});

}  // namespace Pelvar
