/*
 * Breaks a text into paragraphs and rows, shapes the rows as `TextLine`s, stacks them downward
 * from y = 0 and draws them through Cairo. The constructor does the measuring: it fills `Rows`,
 * then `Arrange` places them and gathers the ink bounds and pass flags that the const methods
 * read. `Arrange` and `DrawRun` both sort glyph runs by `PassOf`, so `Has` agrees with what is
 * drawn. Whether the text is in logical or drawing order decides how direction is judged and from
 * which end it wraps.
 */
#include "engine/text/TextBlock.h"

#include "base/Utf8.h"
#include "engine/text/Shaper.h"

namespace engine {
namespace {

/// How far the baseline lies under the middle of its line, in font sizes: capitals come out centred.
constexpr float BaselineDrop = 0.32f;
/// A label sized to its text must not wrap it for a rounding error.
constexpr float WidthTolerance = 0.05f;

/// Tajawal has no isolated presentation forms; its plain letters are those shapes.
std::string WithPlainIsolatedLetters(std::string_view text) {
    // The presentation forms start with this byte in UTF-8, so a text without it needs no
    // decoding.
    if (text.find('\xEF') == std::string_view::npos) return std::string(text);
    std::u32string characters = base::ToCodePoints(text);
    const auto letterOf = [](char32_t form) {
        gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
        const gsize count = g_unichar_fully_decompose(form, true, parts, std::size(parts));
        // U+FE81 falls apart into alef and madda, which are put together again as U+0622.
        if (count == 2) g_unichar_compose(parts[0], parts[1], &parts[0]);
        return static_cast<char32_t>(parts[0]);
    };
    for (char32_t& character : characters) {
        // Each letter's forms stand together, the isolated one first.
        const bool isForm = character >= 0xFE80 && character <= 0xFEF4;
        // A form is the isolated one if its neighbour below belongs to another letter: U+FE8F
        // follows a form of alef and becomes U+0628, while U+FE90 follows U+FE8F and stays.
        if (isForm && letterOf(character) != letterOf(character - 1)) character = letterOf(character);
    }
    return base::ToUtf8(characters);
}

/// For text in drawing order, whose first letter may stand at either end: the side it is read from.
bool IsMostlyRightToLeft(std::string_view text) {
    // Four Arabic letters beside a Latin name of seven give 8 - 7 = 1, so right to left. A tie, or
    // no letters, gives left to right.
    int balance = 0;
    for (const char32_t character : base::ToCodePoints(text)) {
        // Arabic words are shorter, and Arabic sentences hold Latin names more often than the reverse.
        balance += Shaper::IsRightToLeft(character) ? 2 : g_unichar_isalpha(character) ? -1 : 0;
    }
    return balance > 0;
}

// The result points into the run's own attributes, so it must not outlive the layout. Null means
// that the run takes the label's colour.
const PangoColor* OwnColor(const PangoGlyphItem& run) {
    for (const GSList* link = run.item->analysis.extra_attrs; link; link = link->next) {
        const auto* attribute = static_cast<const PangoAttribute*>(link->data);
        if (attribute->klass->type == PANGO_ATTR_FOREGROUND) {
            return &reinterpret_cast<const PangoAttrColor*>(attribute)->color;
        }
    }
    return nullptr;
}

bool IsUnderlined(const PangoGlyphItem& run) {
    for (const GSList* link = run.item->analysis.extra_attrs; link; link = link->next) {
        if (static_cast<const PangoAttribute*>(link->data)->klass->type == PANGO_ATTR_UNDERLINE) return true;
    }
    return false;
}

TextPass PassOf(const PangoGlyphItem& run) {
    return OwnColor(run) || Fonts::IsEmoji(run.item->analysis.font) ? TextPass::Colored : TextPass::Tinted;
}

double WidthOf(const PangoGlyphItem& run) {
    return pango_units_to_double(pango_glyph_string_get_width(run.glyphs));
}

/// Draws from the origin, which is on the baseline.
void DrawRun(cairo_t* cairo, const PangoGlyphItem& run, TextPass pass, float outline, float fontSize) {
    PangoFont* font = run.item->analysis.font;
    if (!font || (pass != TextPass::Silhouette && pass != PassOf(run))) return;
    // Glyphs start at the current point, and the fill of an earlier run leaves none.
    cairo_move_to(cairo, 0, 0);
    if (Fonts::IsEmoji(font)) {
        if (pass == TextPass::Colored) pango_cairo_show_glyph_string(cairo, font, run.glyphs);
        return;
    }

    const PangoColor* own = pass == TextPass::Colored ? OwnColor(run) : nullptr;
    const PangoColor color = own ? *own : PangoColor{65535, 65535, 65535};
    cairo_set_source_rgb(cairo, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
    // As paths, because Cairo moves cached glyphs to whole pixels, which spaces small text unevenly.
    pango_cairo_glyph_string_path(cairo, font, run.glyphs);
    if (outline > 0) {
        cairo_set_line_width(cairo, outline * 2);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cairo);
    }
    cairo_fill(cairo);
    if (IsUnderlined(run)) {
        // Cairo's y points down here, so at size 20 the bar runs from 2 to 3.2 below the baseline.
        cairo_rectangle(cairo, 0, fontSize * 0.1, WidthOf(run), fontSize * 0.06);
        cairo_fill(cairo);
    }
}

}  // namespace

TextBlock::TextBlock(std::string_view text, const TextStyle& style) {
    // Swapping a form for its letter turns three bytes into two, so indices count the swapped
    // text. Typed text keeps its bytes.
    const std::string source = style.LogicalOrder ? std::string(text) : WithPlainIsolatedLetters(text);
    const RichText rich = style.RichText ? RichText::Parse(source) : RichText::Literal(source);
    Text = rich.Text;

    const auto fits = [&](const TextLine& line) {
        return style.WrapWidth <= 0 || line.Width() <= style.WrapWidth + WidthTolerance;
    };
    for (const TextRange paragraph : Paragraphs(Text)) {
        const std::string_view words =
            std::string_view(Text).substr(paragraph.From, paragraph.To - paragraph.From);
        const bool rightToLeft =
            style.LogicalOrder ? Shaper::StartsRightToLeft(words) : IsMostlyRightToLeft(words);
        const auto shaped = [&](TextRange range) {
            return TextLine(rich.Slice(range.From, range.To), style, rightToLeft);
        };
        if (TextLine whole = shaped(paragraph); fits(whole)) {
            Rows.push_back({paragraph, std::move(whole)});
            continue;
        }
        // In drawing order, a right-to-left paragraph has its first words at the end of the
        // string, so its first line is taken from there.
        const bool fromEnd = !style.LogicalOrder && rightToLeft;
        const WrappedLines wrapped =
            Wrap(Text, paragraph, fromEnd, [&](TextRange r) { return fits(shaped(r)); });
        for (const TextRange line : wrapped.Lines) Rows.push_back({line, shaped(line)});
        SplitsWord |= wrapped.SplitsWord;
    }
    Arrange(style);
}

void TextBlock::Arrange(const TextStyle& style) {
    // The full width must be known before any row is aligned: in a width of 100, a centred row of
    // 60 starts at 20.
    for (const Row& row : Rows) Size.x = std::max(Size.x, row.Line.Width());
    const float share = style.Align == TextAlign::Left ? 0 : style.Align == TextAlign::Center ? 0.5f : 1;
    for (Row& row : Rows) {
        const float fontSize = row.Line.FontSize();
        // The row's largest font size sets its height, so a size tag makes only its own row
        // taller.
        const float height = TextStyle{.Size = fontSize, .LineSpacing = style.LineSpacing}.LineHeight();
        const float left = (Size.x - row.Line.Width()) * share;
        // `Size.y` is still the height of the rows above: with rows 25 high, the second spans -50
        // to -25.
        row.Box = {{left, -Size.y - height}, {left + row.Line.Width(), -Size.y}};
        row.Baseline = row.Box.Center().y - fontSize * BaselineDrop;
        Size.y += height;

        Rect ink = row.Line.InkBounds();
        // A blank row keeps its height but must not stretch the ink bounds.
        if (ink.IsEmpty()) continue;
        ink = {ink.Min + Vec2{left, row.Baseline}, ink.Max + Vec2{left, row.Baseline}};
        _ink = _ink.IsEmpty() ? ink
                              : Rect{{std::min(_ink.Min.x, ink.Min.x), std::min(_ink.Min.y, ink.Min.y)},
                                     {std::max(_ink.Max.x, ink.Max.x), std::max(_ink.Max.y, ink.Max.y)}};
        for (const GSList* link = row.Line.Shaped()->runs; link; link = link->next) {
            const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
            if (WidthOf(run) > 0) (PassOf(run) == TextPass::Colored ? _hasColored : _hasTinted) = true;
        }
    }
}

// The silhouette passes both tests, so either kind of run is enough for it.
bool TextBlock::Has(TextPass pass) const {
    return (_hasTinted && pass != TextPass::Colored) || (_hasColored && pass != TextPass::Tinted);
}

Rect TextBlock::InkBounds(float outline) const {
    return {_ink.Min - Vec2{outline, outline}, _ink.Max + Vec2{outline, outline}};
}

Rect TextBlock::RasterBounds(float outline, Vec2 scale) const {
    // Room for the rounding of baselines, and a clear rim for filtering.
    constexpr float Margin = 2;
    // Ink from 1.3 to 9.2 at scale 2 is 2.6 to 18.4, which widens to 2 to 19 and with the margin
    // to 0 to 21.
    const Rect ink = InkBounds(outline);
    return {{std::floor(ink.Min.x * scale.x) - Margin, std::floor(ink.Min.y * scale.y) - Margin},
            {std::ceil(ink.Max.x * scale.x) + Margin, std::ceil(ink.Max.y * scale.y) + Margin}};
}

Bitmap TextBlock::Rasterize(TextPass pass, float outline, Vec2 scale) const {
    const Rect bounds = RasterBounds(outline, scale);
    Bitmap bitmap(static_cast<int>(bounds.Width()), static_cast<int>(bounds.Height()));
    bitmap.Draw([&](cairo_t* cairo) {
        for (const Row& row : Rows) {
            // Steps along the runs add up in the matrix, so each row starts afresh.
            cairo_identity_matrix(cairo);
            // Bitmap rows count down from the top bound: with that at -2, a baseline of -18.9 at
            // scale 1 rounds to -19 and lands 17 pixels down. The shift is in pixels, so it must
            // come before the scale.
            cairo_translate(cairo, row.Box.Min.x * scale.x - bounds.Min.x,
                            bounds.Max.y - std::round(row.Baseline * scale.y));
            cairo_scale(cairo, scale.x, scale.y);
            for (const GSList* link = row.Line.Shaped()->runs; link; link = link->next) {
                const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
                DrawRun(cairo, run, pass, outline, row.Line.FontSize());
                // Skipped runs are stepped over too, which keeps the passes aligned on each other.
                cairo_translate(cairo, WidthOf(run), 0);
            }
        }
    });
    return bitmap;
}

}  // namespace engine
