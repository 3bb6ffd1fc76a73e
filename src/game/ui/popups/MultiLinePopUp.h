/*
 * Opens the canvas's multi-line input field through the shared text-input builder.
 */
#pragma once

#include "game/ui/popups/InputPopUp.h"

namespace Pelvar {

class MultiLinePopUp : public InputPopUp<MultiLinePopUp> {
public:
    using InputPopUp::InputPopUp;

    MultiLinePopUp& Show();
};

}  // namespace Pelvar
