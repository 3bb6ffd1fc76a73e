/*
 * Builds the node tree of a text field, shows its text and turns pointer positions into caret
 * positions. The text is kept plain in `_text`, while the label may show bullets or added
 * separators; `_shownOffsets` links the two and has one entry more than the text has code points.
 * `ShowText` rebuilds that table and places the label on each late update, and the cursor, the hit
 * test and the scrolling all read it. Focus runs through `Gui::Select`, with `OnSelect` and
 * `OnDeselect` keeping `_focused`.
 */
#include "engine/gui/InputField.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/core/Time.h"
#include "engine/gui/Attributes.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Effects.h"
#include "engine/gui/Gui.h"
#include "engine/text/Shaper.h"

// How a field looks and takes the pointer; InputFieldEditing.cpp has the keys.
namespace engine {
namespace {

constexpr float CaretWidth = 2;
constexpr Color CaretColor{1, 0.84f, 0.37f, 1};
constexpr Color SelectionColor{0.3f, 0.6f, 1, 0.45f};
constexpr float PlaceholderAlpha = 0.45f;

Node& StretchedChild(Node& parent, std::string name) {
    Node& child = parent.CreateChild(std::move(name));
    child.SetAnchors({0, 0}, {1, 1});
    return child;
}

/// Whether the first letter is of a right-to-left script; nothing if there is no letter yet.
std::optional<bool> StartsRightToLeft(std::u32string_view text) {
    for (const char32_t c : text) {
        if (Shaper::IsRightToLeft(c)) return true;
        if (c >= U'A' && c < U'\u2000') return false;
    }
    return std::nullopt;
}

}  // namespace

/// Draws the caret and the selection under the label, on the label's parent.
class InputField::Cursor : public Graphic {
public:
    explicit Cursor(const InputField& field) : _field(field) {}

    void Paint(const DrawContext& context) override {
        if (!_field._focused) return;
        const TextLayout& text = _field._label->Fitted();
        // The cursor sits on the label's parent, so positions in the text layout must be moved by
        // the label's own place, which changes as it scrolls.
        const Vec2 origin = _field._label->GetNode().LocalPosition() + _field._label->TopLeft();
        const int caret = _field._shownOffsets[_field._caret];
        const int anchor = _field._shownOffsets[_field._anchor];
        if (caret != anchor) {
            for (const Rect rect : text.SelectionRects(std::min(caret, anchor), std::max(caret, anchor))) {
                context.Brush.DrawRect({rect.Min + origin, rect.Max + origin}, SelectionColor);
            }
        } else if (std::fmod(Time::RealNow() - _field._caretMovedAt, 1.0) < 0.6) {
            const Rect line = text.CaretAt(caret);
            const Vec2 half{CaretWidth / 2, 0};
            context.Brush.DrawRect({line.Min + origin - half, line.Max + origin + half}, CaretColor);
        }
    }

private:
    const InputField& _field;
};

// Called from both `Configure` and `Awake`, whichever comes first; the check keeps the parts from
// being made twice.
void InputField::MakeParts() {
    if (_label) return;
    Node& view = StretchedChild(GetNode(), "TextArea");
    view.Add<Mask>();
    _placeholder = StretchedChild(view, "Placeholder").Add<Label>();
    _placeholder->SetAlpha(PlaceholderAlpha);
    Node& scrolled = StretchedChild(view, "Scrolled");
    // `ShowText` gives this label an explicit left or right, which mirroring would turn round. The
    // placeholder stays outside this node and follows the interface.
    scrolled.SetMirrorsChildren(false);
    _label = StretchedChild(scrolled, "Text").Add<Label>();
    // Text that is too long scrolls instead of getting smaller.
    _label->Shrinks = false;
    scrolled.Add<Cursor>(*this);
}

void InputField::Configure(const Attributes& attributes) {
    Control::Configure(attributes);
    Press = PressLook::None;
    CharacterLimit = attributes.Int("limit");
    Content = attributes.Choice("content", {"any", "digits", "alphanumeric", "email"}, Content);
    Password = attributes.Flag("password");
    MultiLine = attributes.Flag("multiline");
    ReadOnly = attributes.Flag("readonly");
    _align = attributes.Alignment("align", _align);

    MakeParts();
    const Insets pad = attributes.Edges("pad");
    // The text area is stretched between its parent's corners, so the right and top paddings are
    // negative offsets.
    _placeholder->GetNode().Parent()->SetOffsets({pad.Left, pad.Bottom}, {-pad.Right, -pad.Top});
    for (const Ref<Label>& label : {_label, _placeholder}) {
        label->FontSize = attributes.Number("font", label->FontSize);
        label->Weight =
            attributes.Choice("weight", {"regular", "medium", "bold", "extrabold"}, label->Weight);
        // Keeps each label's own alpha, or the placeholder would lose its faintness.
        label->SetColor(attributes.GetColor("textColor").WithAlpha(label->Alpha()));
    }
    _placeholder->SetKey(attributes.Text("placeholder"));
    SetTextWithoutNotify(attributes.Text("text"));
    ShowText();
}

void InputField::Awake() {
    MakeParts();
    ShowText();
}

// Also works before the labels exist: the offsets and the caret are brought up to date first, and
// only the display is skipped.
void InputField::ShowText() {
    const std::u32string text = base::ToCodePoints(_text);
    std::u32string shown = Password ? std::u32string(text.size(), U'•') : text;
    if (Decorate && !Password) shown = base::ToCodePoints(Decorate(_text));

    // A decorated text holds the plain one's characters in order, with others between them.
    _shownOffsets.assign(1, 0);
    int offset = 0;
    for (const char32_t c : shown) {
        offset += static_cast<int>(base::ToUtf8(c).size());
        const std::size_t next = _shownOffsets.size() - 1;
        // For "1234" shown as "1,234" the table becomes 0, 1, 3, 4, 5: the comma matches no plain
        // character and only advances the offset. A bullet takes three bytes, so a password of two
        // characters gives 0, 3, 6.
        if (next < text.size() && (Password || c == text[next])) _shownOffsets.push_back(offset);
    }
    // If the decoration left characters out, the missing positions point to the end, so that each
    // caret index remains valid.
    _shownOffsets.resize(text.size() + 1, offset);
    _caret = std::min(_caret, Length());
    _anchor = std::min(_anchor, Length());
    if (!_label) return;

    // A password does not reveal its script; like an empty text, it follows the direction of the
    // interface.
    const auto direction = Password ? std::nullopt : StartsRightToLeft(text);
    _rightToLeft = direction.value_or(false);
    const bool fromRight = direction.value_or(GetNode().MirrorsChildren());
    _label->SetUnshapedText(base::ToUtf8(shown));
    _label->Horizontal = _align != Align::Start ? _align : fromRight ? Align::Right : Align::Left;
    _label->Wraps = _placeholder->Wraps = MultiLine;
    _placeholder->Horizontal = _align;
    _placeholder->SetActive(text.empty());
    PlaceLabel();
}

// The label is as large as its text, and slides behind the text area to keep the caret in sight.
void InputField::PlaceLabel() {
    Node& node = _label->GetNode();
    const Vec2 view = node.Parent()->Size();
    const Axis axis = MultiLine ? Axis::Vertical : Axis::Horizontal;
    const float margin = MultiLine ? 0 : CaretWidth;
    Vec2 extra{-2 * CaretWidth, 0};
    // The width has to be set first, because the preferred height depends on where the lines wrap.
    if (MultiLine) node.SetSizeDelta({extra.x, node.SizeDelta().y});
    // How far the text exceeds the view. A text 150 wide in a view of 100 gives 150 + 4 - 100 =
    // 54; the label then becomes 100 - 4 + 54 = 150 wide.
    const float hidden = std::max(0.0f, _label->Preferred(axis) + 2 * margin - Along(view, axis));
    Along(extra, axis) += hidden;
    if (!MultiLine) extra.y = std::max(0.0f, LineHeight() - view.y);
    node.SetSizeDelta(extra);
    _label->Vertical = _placeholder->Vertical =
        MultiLine && view.y >= 2 * LineHeight() ? Align::Start : Align::Center;

    Vec2 position;
    if (hidden > 0) {
        // Without the focus, the start of the text is brought into sight.
        const Rect caret = _label->Fitted().CaretAt(_focused ? _shownOffsets[_caret] : 0);
        const float low = Along(_label->TopLeft() + caret.Min, axis) - margin;
        const float high = Along(_label->TopLeft() + caret.Max, axis) + margin;
        const float half = Along(view, axis) / 2;
        const float shift =
            std::min(std::max(Along(node.AnchoredPosition(), axis), -half - low), half - high);
        Along(position, axis) = std::clamp(shift, -hidden / 2, hidden / 2);
    }
    node.SetAnchoredPosition(position);
}

void InputField::LateUpdate() {
    // Done every frame, so changes to public fields such as `Password` or `Decorate` show without
    // a setter.
    ShowText();
}

int InputField::LineCount() const {
    return _label->LineCount();
}

float InputField::LineHeight() const {
    return TextStyle{.Size = _label->FontSize}.LineHeight();
}

// The last position whose offset is not beyond the given one. With 0, 1, 3, 4, 5, offset 2, just
// after the comma, gives position 1.
int InputField::IndexOfOffset(int offset) const {
    return std::max(
        0, static_cast<int>(std::ranges::upper_bound(_shownOffsets, offset) - _shownOffsets.begin()) - 1);
}

int InputField::IndexAt(Vec2 screenPoint) const {
    const Vec2 local = _label->GetNode().LocalToWorld().Inverse() * screenPoint;
    return IndexOfOffset(_label->Fitted().IndexAt(local - _label->TopLeft()));
}

void InputField::Focus() {
    if (IsUsable()) Gui::Select(&GetNode());
}

void InputField::Unfocus() {
    if (Gui::Selected() == &GetNode()) Gui::Select(nullptr);
    // Also called directly, in case the field was not the selected node; a second call does
    // nothing.
    OnDeselect();
}

void InputField::OnSelect() {
    _focused = true;
    MoveCaret(Length(), false);
}

void InputField::OnDeselect() {
    // The flag is cleared before the event, so it is raised once per focus and handlers see the
    // field unfocused. They get a copy, which stays intact if they change the text.
    if (std::exchange(_focused, false)) OnEndEdit(std::string(_text));
}

void InputField::OnDisable() {
    Control::OnDisable();
    // A field that is disabled while being edited still raises `OnEndEdit`.
    if (_focused) Unfocus();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (_focused) MoveCaret(IndexAt(event.Position), false);
}

bool InputField::AcceptsDrag(const PointerEvent& event) {
    const Vec2 moved = event.Position - event.PressPosition;
    // A single line takes only drags that are mainly sideways: a move of 5 across and 12 up is
    // refused. With several lines, either direction selects.
    return _focused && !_text.empty() && (LineCount() > 1 || std::abs(moved.x) > std::abs(moved.y));
}

void InputField::OnDrag(const PointerEvent& event) {
    if (_focused) MoveCaret(IndexAt(event.Position), true);
}

}  // namespace engine
