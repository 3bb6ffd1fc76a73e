#pragma once

#include <map>
#include <string>

#include "apps/sounds/Track.h"

namespace sounds {

/// Tracks by the name that an `AudioClip` gives.
using Catalogue = std::map<std::string, Track>;

Catalogue InterfaceSounds();
Catalogue MatchSounds();
Catalogue Music();

}  // namespace sounds
