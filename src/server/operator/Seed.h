#pragma once

#include "server/store/Store.h"

namespace server {

/// Fills a store that has no game data yet from `assets/seed/`.
void SeedIfNew(Store& store);

}  // namespace server
