#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Fades or disables a node and everything below it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

    /// False: the controls below ignore touches, which still stop at them.
    bool Interactable = true;
    /// False: touches go through to whatever lies beneath.
    bool BlocksTouches = true;

    void Configure(const Attributes& attributes) override;

private:
    float _alpha = 1;
};

}  // namespace engine
