/*
 * Turns a node by real elapsed time, so its speed does not depend on the frame rate.
 */
#include "engine/gui/Spin.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/gui/Attributes.h"

namespace engine {

void Spin::Configure(const Attributes& attributes) {
    DegreesPerSecond = attributes.Number("speed", DegreesPerSecond);
}

void Spin::Update() {
    Node& node = GetNode();
    // The remainder keeps the angle within one turn; a growing float would lose precision.
    node.SetLocalRotation(std::fmod(node.LocalRotation() - DegreesPerSecond * Time::RealDelta(), 360.0f));
}

}  // namespace engine
