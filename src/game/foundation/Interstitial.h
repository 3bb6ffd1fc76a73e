#pragma once

#include <functional>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Shows an advertisement between two scenes, and then goes on; without a way to show one it goes on at once.
void ShowInterstitial(Action then);
/// How the advertisement is shown. Set at start-up, since the store comes after every folder that shows one.
void ShowInterstitialsWith(std::function<void(Action then)> show);

}  // namespace Pelvar
