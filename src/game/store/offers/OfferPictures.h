#pragma once

#include <functional>

#include "game/store/offers/MergedOffer.h"

namespace Pelvar {

/// Downloads the big picture of an offer shown as pictures, in the player's language, and the small ones in
/// English and Arabic. `ended` runs once all three downloads have ended, found or not. Nothing runs once
/// `owner` is gone, and `offer` must live as long as it does.
void GetImages(const Object& owner, MergedOffer& offer, std::function<void()> ended);

}  // namespace Pelvar
