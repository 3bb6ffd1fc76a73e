#pragma once

#include "engine/gui/ScrollView.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The stake cards side by side in a horizontal scroll, as the table chooser and the challenge show them:
/// one card a page, the scroll glides from one to the next.
namespace CardPaging {

/// Where the scroll stands when the card is in the middle.
float PositionOf(int index, int count);
/// The card nearest to where the scroll stands; halfway between two goes to the earlier, cheaper one.
int Nearest(const ScrollView& scroll, int count);
/// Stops the scroll and glides it to the card.
void GlideTo(ScrollView& scroll, int index, int count);

}  // namespace CardPaging
}  // namespace Pelvar
