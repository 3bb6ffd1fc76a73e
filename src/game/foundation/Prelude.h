#pragma once

#include "engine/core/Event.h"
#include "engine/core/Node.h"

// Game code names the engine's types without their namespace.
namespace Pelvar {
using namespace engine;
}
