#pragma once

#include <pango/pangocairo.h>

#include <memory>

#include "engine/text/TextStyle.h"

namespace engine {

struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPointer = std::unique_ptr<T, GObjectDeleter>;

/// The game's own short list of fonts. The system's are never scanned, which keeps the start quick and the
/// look the same everywhere. Sizes are in canvas units, and nothing is hinted, so text scales evenly.
namespace Fonts {

/// Makes them the fonts of the whole process, so that text inside drawings finds them too.
void Install();
GObjectPointer<PangoLayout> NewLayout(float size, FontWeight weight);
GObjectPointer<PangoLayout> NewIconLayout(float size);
PangoWeight ToPango(FontWeight weight);
bool IsEmoji(PangoFont* font);

}  // namespace Fonts
}  // namespace engine
