#pragma once

#include <string_view>

#include "engine/text/TextLayout.h"

namespace engine {

/// A text made to fit a box: shrunk, then wrapped, and as a last resort cut short with an ellipsis.
struct FittedText {
    /// A `style` with a wrap width wraps from the start. A side of the box that is 0 sets no limit.
    static FittedText Fit(std::string_view text, TextStyle style, Vec2 box, float smallestSize);

    TextLayout Layout;
    bool IsCutOff = false;
};

}  // namespace engine
