#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

/// Of the toggles below this node at most one is on.
class ToggleGroup : public Component {
public:
    /// Whether a tap may switch off the one that is on.
    bool AllowSwitchOff = false;

    /// The nearest group above the toggle, or nothing.
    static ToggleGroup* Of(const Toggle& toggle);
    std::vector<Toggle*> Toggles() const;
    /// The one that is on, or nothing.
    Toggle* Selected() const;
    void SetAllOff();

    void Configure(const Attributes& attributes) override;
};

}  // namespace engine
