#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Counts a pleasant moment in `GameStatics::HappyEvents`, and shows home's offer after enough of them.
void CountHappyEvent();
/// How home shows its offer. Set at start-up, since home comes after every folder that counts.
void ShowOfferAfterHappyEvents(Action show);

}  // namespace Pelvar
