/*
 * Lays out one line with Pango and converts its measurements to text units with y up. The
 * constructor sets text, attributes and then the width; the other methods query that same layout.
 * Pango's text may begin with an invisible direction character, so indices gain `_prefix` on the
 * way in and lose it on the way out.
 */
#include "engine/text/TextLine.h"

namespace engine {
namespace {

using Tag = RichText::Tag;

/// Keeps Pango from reordering text that is in drawing order already.
constexpr std::string_view LeftToRightOverride = "\u202D";
constexpr std::string_view RightToLeftMark = "\u200F";

float ToUnits(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

float Limited(float size) {
    // The comparison is false for NaN, which therefore becomes 1 like any size below it.
    return size >= 1 ? std::min(size, 1000.0f) : 1;
}

float SizeOf(const Tag& tag, const TextStyle& style) {
    // At style size 20, a factor of 0.8 with 0 units gives 16, and a factor of 0 with 24 units
    // gives 24.
    return Limited(style.Size * tag.Factor + tag.Units);
}

PangoAttribute* NewAttribute(const Tag& tag, const TextStyle& style) {
    const auto channel = [](float value) { return static_cast<guint16>(value * 65535); };
    switch (tag.Type) {
        case Tag::Kind::Bold:
            // Text that is bold already goes one step further, so the tag still shows.
            return pango_attr_weight_new(
                Fonts::ToPango(style.Weight < FontWeight::Bold ? FontWeight::Bold : FontWeight::ExtraBold));
        case Tag::Kind::Italic: return pango_attr_style_new(PANGO_STYLE_ITALIC);
        case Tag::Kind::Underline: return pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        case Tag::Kind::Size:
            return pango_attr_size_new_absolute(RoundToInt(SizeOf(tag, style) * PANGO_SCALE));
        case Tag::Kind::Color: break;
    }
    return pango_attr_foreground_new(channel(tag.Tint.r), channel(tag.Tint.g), channel(tag.Tint.b));
}

}  // namespace

TextLine::TextLine(const RichText& text, const TextStyle& style, bool rightToLeft)
    : _layout(Fonts::NewLayout(Limited(style.Size), style.Weight)) {
    // The mark is the first strong character that Pango's automatic direction meets, so a line
    // starting with a Latin word still follows its paragraph.
    const std::string prefix(!style.LogicalOrder ? LeftToRightOverride : rightToLeft ? RightToLeftMark : "");
    _prefix = static_cast<int>(prefix.size());
    pango_layout_set_single_paragraph_mode(_layout.get(), true);
    pango_layout_set_auto_dir(_layout.get(), style.LogicalOrder);
    pango_layout_set_text(_layout.get(), (prefix + text.Text).c_str(), -1);

    PangoAttrList* attributes = pango_attr_list_new();
    for (std::size_t i = 0; i < text.Runs.size(); ++i) {
        float size = Limited(style.Size);
        for (const Tag& tag : text.Runs[i].Tags) {
            PangoAttribute* attribute = NewAttribute(tag, style);
            attribute->start_index = _prefix + text.Runs[i].Start;
            // A run ends where the next starts; the last keeps the default end, which is the end
            // of the text.
            if (i + 1 < text.Runs.size()) attribute->end_index = _prefix + text.Runs[i + 1].Start;
            // This takes over the attribute and replaces others of its type in that range, so the
            // last of several size tags wins, as it does for `size`.
            pango_attr_list_change(attributes, attribute);
            if (tag.Type == Tag::Kind::Size) size = SizeOf(tag, style);
        }
        _fontSize = std::max(_fontSize, size);
    }
    pango_layout_set_attributes(_layout.get(), attributes);
    pango_attr_list_unref(attributes);

    PangoRectangle logical{};
    pango_layout_line_get_extents(Shaped(), nullptr, &logical);
    _width = ToUnits(logical.width);
}

Rect TextLine::InkBounds() const {
    PangoRectangle ink{};
    pango_layout_line_get_extents(Shaped(), &ink, nullptr);
    // Pango hangs Devanagari runs of different sizes from their headline, but all are drawn on one baseline.
    for (const GSList* link = Shaped()->runs; link; link = link->next) {
        const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
        if (!run.item->analysis.font) continue;
        PangoRectangle drawn{};
        pango_glyph_string_extents(run.glyphs, run.item->analysis.font, &drawn, nullptr);
        // A run without ink must not stretch the box to the baseline.
        if (drawn.height == 0) continue;
        const int bottom = std::max(ink.y + ink.height, drawn.y + drawn.height);
        ink.y = std::min(ink.y, drawn.y);
        ink.height = bottom - ink.y;
    }
    // Pango's y points down: a top of -15 and a height of 20 become -5 to 15.
    return {{ToUnits(ink.x), -ToUnits(ink.y + ink.height)}, {ToUnits(ink.x + ink.width), -ToUnits(ink.y)}};
}

float TextLine::CaretX(int index) const {
    PangoRectangle caret{};
    pango_layout_get_cursor_pos(_layout.get(), _prefix + index, &caret, nullptr);
    return ToUnits(caret.x);
}

int TextLine::IndexAt(float x) const {
    int index = 0;
    int trailing = 0;
    // The clamp keeps a far x from overflowing the integer, yet lets it lie just past either end.
    pango_layout_line_x_to_index(Shaped(), RoundToInt(std::clamp(x, -1.0f, _width + 1) * PANGO_SCALE), &index,
                                 &trailing);
    const char* text = pango_layout_get_text(_layout.get());
    // `trailing` counts characters, not bytes: with a prefix of 3, index 3 and one trailing
    // two-byte letter give 5 - 3 = 2. A hit on the prefix itself gives 0.
    return std::max(0, static_cast<int>(g_utf8_offset_to_pointer(text + index, trailing) - text) - _prefix);
}

std::vector<std::pair<float, float>> TextLine::Spans(int from, int to) const {
    int* ends = nullptr;
    int count = 0;
    pango_layout_line_get_x_ranges(Shaped(), _prefix + from, _prefix + to, &ends, &count);
    std::vector<std::pair<float, float>> spans;
    for (int i = 0; i < count; ++i) spans.emplace_back(ToUnits(ends[2 * i]), ToUnits(ends[2 * i + 1]));
    // Pango hands over the array, which holds a left and a right end for each span.
    g_free(ends);
    return spans;
}

}  // namespace engine
