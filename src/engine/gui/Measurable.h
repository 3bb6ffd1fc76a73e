#pragma once

#include "engine/gui/Insets.h"

namespace engine {

/// A component whose content has a natural size.
class Measurable {
public:
    /// Heights are asked for after the widths are settled.
    virtual float Preferred(Axis axis) const = 0;

protected:
    ~Measurable() = default;
};

}  // namespace engine
