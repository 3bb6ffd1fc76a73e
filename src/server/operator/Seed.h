#pragma once

#include "server/store/Store.h"

namespace server {

/// Fills a store that has no game data yet from `assets/seed/`, the event's pictures included.
void SeedIfNew(Store& store);
/// The same without the pictures of the bots' albums, the event and the tournament, which take a while to
/// paint.
void SeedAllButPictures(Store& store);
/// Paints and stores those of the seeded pictures that are missing, while what they belong to still exists.
/// Quick when none is.
void PaintSeededPictures(Store& store);

}  // namespace server
