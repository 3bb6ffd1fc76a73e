#pragma once

#include "engine/gui/CanvasGroup.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Takes a panel's queen icon away, or with `status` shows her as pending or as `scored`. `forceOn` puts a
/// scored one in its place at once.
void AnimateQueenIcon(CanvasGroup& icon, bool status, bool scored, bool forceOn = false);

}  // namespace Pelvar
