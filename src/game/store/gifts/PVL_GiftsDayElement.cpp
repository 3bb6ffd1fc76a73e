/*
 * Shows a day's claimed state without notifying the toggle's listeners, and tints its star.
 */
#include "game/store/gifts/PVL_GiftsDayElement.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_GiftsDayElement);

void PVL_GiftsDayElement::SetClaimed(bool claimed, Color starColor) {
    Toggle->SetIsOnWithoutNotify(claimed);
    Star->SetColor(starColor);
}

}  // namespace Pelvar
