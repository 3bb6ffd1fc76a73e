#pragma once

#include <map>
#include <string>

#include "engine/gui/Layout.h"

namespace engine {

/// The components that layouts can name: the engine's own, and those registered since.
std::map<std::string, Layout::ComponentType, std::less<>>& ComponentTypes();

}  // namespace engine
