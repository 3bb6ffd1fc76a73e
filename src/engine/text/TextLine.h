#pragma once

#include <vector>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"

namespace engine {

/// Text without line breaks, shaped by Pango. Indices are its bytes; x counts from its left end.
class TextLine {
public:
    /// `rightToLeft` is the paragraph's direction, which a wrapped line's own first letter may not show.
    TextLine(const RichText& text, const TextStyle& style, bool rightToLeft);

    float Width() const { return _width; }
    /// The largest font size in it.
    float FontSize() const { return _fontSize; }
    /// About the left end of the baseline, with y up.
    Rect InkBounds() const;
    float CaretX(int index) const;
    int IndexAt(float x) const;
    /// Left and right ends; text of mixed directions can have several.
    std::vector<std::pair<float, float>> Spans(int from, int to) const;
    PangoLayoutLine* Shaped() const { return pango_layout_get_line_readonly(_layout.get(), 0); }

private:
    GObjectPointer<PangoLayout> _layout;
    /// The bytes that Pango's text has before ours.
    int _prefix = 0;
    float _width = 0;
    float _fontSize = 0;
};

}  // namespace engine
