#pragma once

#include "engine/core/Node.h"
#include "engine/gui/Attributes.h"

namespace engine {

/// Gives the node the rectangle and the transform that the attributes describe.
void ApplyPlacement(Node& node, const Attributes& attributes);

}  // namespace engine
