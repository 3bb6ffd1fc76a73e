/*
 * Turns a pointer click into an event for listeners, and ignores it while the control is not
 * usable.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/gui/Control.h"

namespace engine {

class Button : public Control {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEvent&) override {
        if (IsUsable()) OnClick();
    }
};

}  // namespace engine
