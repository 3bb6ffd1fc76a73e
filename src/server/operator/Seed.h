#pragma once

#include <exception>
#include <functional>

#include "server/store/Store.h"

namespace server {

/// Runs its argument where the store may be used, and returns once it has run.
using OnStore = std::function<void(const std::function<void()>&)>;
/// Thrown by an `OnStore` that will run nothing more, since the server is stopping.
struct SeedingStopped : std::exception {};

/// Fills a store that has no game data yet from `assets/seed/`, the event's pictures included.
void SeedIfNew(Store& store);
/// The same without the pictures of the bots' albums, the event and the tournament, which take a while to
/// paint.
void SeedAllButPictures(Store& store);
/// Paints and stores those of the seeded pictures that are missing, while what they belong to still exists.
/// Quick when none is. Every use of the store goes through `onStore`; the drawing and encoding stay on the
/// calling thread, so the store's own thread may serve other work meanwhile.
void PaintSeededPictures(Store& store, const OnStore& onStore);
/// The same on the store's own thread.
void PaintSeededPictures(Store& store);

}  // namespace server
