#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Turns its node for ever.
class Spin : public Component {
public:
    /// Clockwise.
    float DegreesPerSecond = 360;

    void Configure(const Attributes& attributes) override;
    void Update() override;
};

}  // namespace engine
