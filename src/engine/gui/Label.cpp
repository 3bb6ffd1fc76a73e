/*
 * Holds a text given directly, by key or by function, and measures, fits and draws it. Keys and
 * functions are asked lazily: reading the text compares a global count of language changes with
 * the label's own. Measuring, fitting and painting share one cache, which starts afresh when the
 * text or style it was made for differs, and otherwise redoes only what depends on the node's size
 * or on shrinking.
 */
#include "engine/gui/Label.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/gui/Attributes.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Effects.h"
#include "engine/gui/FittedText.h"

namespace engine {
namespace {

Label::Translator translate;
/// Counts the changes of language, from 1.
unsigned translation = 1;

/// True for Arabic that cannot have been through the shaper: it has letters that would have been joined, and
/// none that are.
bool IsPlainlyUnshaped(std::string_view text) {
    // These letters join to the one after them. Shaped text is stored as drawn, from left to
    // right, so there the following letter stands before its predecessor. Dal stored before beh
    // would therefore have been joined, which proves the text unshaped; beh before dal would not,
    // and proves nothing.
    constexpr std::u32string_view JoinOnward = U"ئبتثجحخسشصضطظعغفقكلمنهي";
    if (text.find_first_of("\xD8\xD9") == text.npos) return false;
    const auto isLetter = [](char32_t c) { return c >= U'\u0622' && c <= U'\u064A'; };
    const auto isJoinedForm = [](char32_t c) { return c >= U'\uFE70' && c <= U'\uFEFC'; };
    const auto wouldJoin = [&](char32_t left, char32_t right) {
        return isLetter(left) && JoinOnward.find(right) != JoinOnward.npos;
    };
    const std::u32string letters = base::ToCodePoints(text);
    return std::ranges::none_of(letters, isJoinedForm) &&
           std::ranges::adjacent_find(letters, wouldJoin) != letters.end();
}

}  // namespace

/// What was worked out for one text and style.
struct Label::Cache {
    std::string Text;
    TextStyle Style;
    std::optional<float> Width;
    /// At full size, for `HeightWidth`.
    std::optional<float> Height;
    float HeightWidth = 0;
    // Holds only for `FitBox` and `FitShrinks`, which are compared at each use because neither the
    // node's size nor `Shrinks` is part of the style.
    std::optional<FittedText> Fit;
    Vec2 FitBox;
    bool FitShrinks = false;
};

Label::Label() : _cache(std::make_unique<Cache>()) {}
Label::~Label() = default;

void Label::SetTranslator(Translator translator) {
    translate = std::move(translator);
    Retranslate();
}

void Label::Retranslate() {
    ++translation;
}

unsigned Label::TranslationVersion() {
    return translation;
}

const std::string& Label::Text() const {
    const bool asked = !_key.empty() || _follow;
    // The exchange stores the new count before asking, so a key or function is asked once for each
    // change. A stored 0 forces the first asking, as the count starts at 1.
    if (asked && std::exchange(_translation, translation) != translation) {
        if (_follow) {
            _text = _follow();
            _shaped = _followShaped && !IsPlainlyUnshaped(_text);
        } else {
            _text = translate ? translate(_key).value_or(_key) : _key;
        }
    }
    return _text;
}

bool Label::IsKeyMissing() const {
    return !_key.empty() && !(translate && translate(_key));
}

void Label::SetText(std::string text) {
    _text = std::move(text);
    _key.clear();
    _follow = nullptr;
    _shaped = !IsPlainlyUnshaped(_text);
    GetNode().MarkLayoutChanged();
}

void Label::SetUnshapedText(std::string text) {
    SetText(std::move(text));
    _shaped = false;
}

void Label::SetKey(std::string key) {
    // This has to come first, because it clears the key and the function alike. It also marks the
    // text as unshaped, which is how the translator gives it.
    SetUnshapedText({});
    _key = std::move(key);
    _translation = 0;
}

void Label::Follow(std::function<std::string()> text, bool shaped) {
    SetUnshapedText({});
    _follow = std::move(text);
    _followShaped = shaped;
    _translation = 0;
}

// Copies the key or function rather than the text it last gave, so the copy goes on following the
// language.
void Label::CopyTextFrom(const Label& other) {
    if (!other._key.empty()) return SetKey(other._key);
    if (other._follow) return Follow(other._follow, other._followShaped);
    other._shaped ? SetText(other._text) : SetUnshapedText(other._text);
}

void Label::Configure(const Attributes& attributes) {
    Graphic::Configure(attributes);
    SetUnshapedText(attributes.Text("text"));
    if (attributes.Has("key")) SetKey(attributes.Text("key"));
    FontSize = attributes.Number("font", FontSize);
    Weight = attributes.Choice("weight", {"regular", "medium", "bold", "extrabold"}, Weight);
    Horizontal = attributes.Alignment("align", Horizontal);
    Vertical = attributes.Alignment("valign", Vertical);
    Rich = attributes.Flag("rich");
    Wraps = attributes.Flag("wrap");
    Shrinks = attributes.Flag("shrink", true);
}

// `Left` and `Right` stand as they are. The others depend on mirroring: `End` gives the right side
// in a node that does not mirror its children, and `Start` does in one that does.
bool Label::ReadsFromRight() const {
    if (Horizontal == Align::Left || Horizontal == Align::Right) return Horizontal == Align::Right;
    return (Horizontal == Align::End) != GetNode().MirrorsChildren();
}

TextStyle Label::FullStyle() const {
    const TextAlign side = ReadsFromRight() ? TextAlign::Right : TextAlign::Left;
    return {.Size = std::max(FontSize, SmallestSize),
            .Weight = Weight,
            .Align = Horizontal == Align::Center ? TextAlign::Center : side,
            .RichText = Rich,
            .LogicalOrder = !_shaped};
}

Label::Cache& Label::Refreshed() const {
    TextStyle style = FullStyle();
    // Stands for "wraps" until a width is known.
    style.WrapWidth = Wraps ? 1 : 0;
    // Assigning a new cache also drops the width, height and fit, which would otherwise belong to
    // the old text.
    if (_cache->Text != Text() || _cache->Style != style) *_cache = {Text(), style};
    return *_cache;
}

float Label::Preferred(Axis axis) const {
    Cache& cache = Refreshed();
    if (axis == Axis::Horizontal) {
        // `FullStyle` sets no wrap width, so this measures without wrapping. Rounding up keeps a
        // node of this width from being narrower than its text.
        if (!cache.Width) cache.Width = std::ceil(TextLayout(cache.Text, FullStyle()).Size().x);
        return *cache.Width;
    }
    // A wrapped height depends on the node's width, so the width must be settled before the height
    // is asked for.
    const float width = Wraps ? GetNode().Size().x : 0;
    if (!cache.Height || cache.HeightWidth != width) {
        TextStyle style = FullStyle();
        style.WrapWidth = cache.HeightWidth = width;
        cache.Height = std::ceil(TextLayout(cache.Text, style).Size().y);
    }
    return *cache.Height;
}

const TextLayout& Label::Fitted() const {
    Cache& cache = Refreshed();
    const Vec2 box = GetNode().Size();
    if (!cache.Fit || Distance(cache.FitBox, box) > 0.01f || cache.FitShrinks != Shrinks) {
        TextStyle style = FullStyle();
        if (Wraps) style.WrapWidth = box.x;
        cache.Fit = FittedText::Fit(cache.Text, style, box, Shrinks ? SmallestSize : style.Size);
        cache.FitBox = box;
        cache.FitShrinks = Shrinks;
    }
    return cache.Fit->Layout;
}

bool Label::IsCutOff() const {
    Fitted();
    return _cache->Fit->IsCutOff;
}

int Label::LineCount() const {
    return Fitted().LineCount();
}

Vec2 Label::TopLeft() const {
    const Rect rect = GetNode().LocalRect();
    const Vec2 spare = rect.Size() - Fitted().Size();
    const float across = Horizontal == Align::Center ? 0.5f : ReadsFromRight() ? 1.0f : 0.0f;
    const float down = Vertical == Align::Center ? 0.5f : Vertical == Align::End ? 1.0f : 0.0f;
    // y grows upwards, so the text hangs from `Max.y`: with 10 to spare, `Center` lowers it by 5
    // and `End` by 10. Text larger than the node makes `spare` negative, and centred text then
    // sticks out equally on both sides.
    return {rect.Min.x + spare.x * across, rect.Max.y - spare.y * down};
}

void Label::Paint(const DrawContext& context) {
    if (Alpha() <= 0 || Text().empty()) return;
    const Color faded = context.Tint * Color::White().WithAlpha(Alpha());
    TextPaint paint{.Colors = context.Shade(GetColor())};
    if (const Outline* outline = context.Parts.OwnOutline) {
        paint.OutlineWidth = outline->Width;
        paint.OutlineColor = outline->Tint * faded;
    }
    if (const Shadow* shadow = context.Parts.OwnShadow) {
        paint.ShadowColor = shadow->Tint * faded;
        paint.ShadowOffset = shadow->Offset;
    }
    // `TopLeft` calls `Fitted`, which fills the `Fit` that the next line reads, so the two must
    // stay in this order.
    const Vec2 topLeft = TopLeft();
    context.Brush.DrawText(_cache->Fit->Layout, topLeft, paint);
}

}  // namespace engine
