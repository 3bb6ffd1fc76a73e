/*
 * Turns key strokes and calls from code into changes of a field's text, caret and selection.
 * Typing, pasting, cutting and erasing all end in one insertion, which replaces the selection,
 * validates character by character and stores the result. Caret and anchor are code point indices
 * with the selection between them; moves that follow the drawn text translate them to offsets in
 * the shown text and back. Listeners hear of a change after text and caret both have their new
 * values.
 */
#include "engine/gui/InputField.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/gui/Gui.h"

namespace engine {
namespace {

// The last frame whose keys a field took, shared by the fields of a world; -1 stands for none yet.
struct KeysTaken {
    std::int64_t Frame = -1;
};

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsAlphanumeric(char32_t c) {
    return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

/// Arabic and Hindi keyboards have digits of their own.
char32_t AsEuropeanDigit(char32_t c) {
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\u0966'}) {
        // U+0663 lies 3 past U+0660 and so becomes '3'. A character in none of the four ranges
        // gives 0, which refuses it.
        if (c >= zero && c <= zero + 9) return U'0' + (c - zero);
    }
    return 0;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    if (!Store(text)) return;
    MoveCaret(Length(), false);
    OnValueChanged(std::string(_text));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    if (Store(text)) MoveCaret(Length(), false);
}

// Returns whether the text changed. The limit counts UTF-16 units, while the caret counts code
// points. After true the caller must place the caret, which may lie past the new end.
bool InputField::Store(std::string_view text) {
    std::string kept = base::SanitizeUtf8(text);
    if (CharacterLimit > 0) kept = base::Utf16Prefix(kept, CharacterLimit);
    if (kept == _text) return false;
    _text = std::move(kept);
    ShowText();
    return true;
}

void InputField::Select(int anchor, int caret) {
    MoveCaret(anchor, false);
    MoveCaret(caret, true);
}

void InputField::MoveCaret(int index, bool extend) {
    _caret = std::clamp(index, 0, Length());
    if (!extend) _anchor = _caret;
    _caretMovedAt = Time::RealNow();
}

void InputField::Update() {
    if (_focused && !IsUsable()) Unfocus();
    // One field takes a frame's keys, even if one of them moves the focus on.
    std::int64_t& keysTakenIn = World::Current().Service<KeysTaken>().Frame;
    // An unfocused field stops before the exchange and so does not claim the frame. A field that
    // gains the focus later in the same frame finds the frame's number already stored.
    if (!_focused || std::exchange(keysTakenIn, Time::FrameCount()) == Time::FrameCount()) return;
    for (const KeyStroke& stroke : Input::KeyStrokes()) {
        if (_focused) Handle(stroke);
    }
}

void InputField::Handle(const KeyStroke& stroke) {
    if (!stroke.Text.empty()) return Insert(stroke.Text);
    switch (stroke.Code) {
        case Key::Enter:
            if (MultiLine && stroke.Shift) return Insert("\n");
            OnSubmit(std::string(_text));
            return Unfocus();
        case Key::Backspace: return Erase(-1);
        case Key::Delete: return Erase(1);
        case Key::Left:
        case Key::Right: return MoveSideways(stroke.Code == Key::Right, stroke.Shift);
        case Key::Up:
        case Key::Down: {
            const TextLayout& text = _label->Fitted();
            const Vec2 step{0, stroke.Code == Key::Up ? LineHeight() : -LineHeight()};
            // Goes from the caret to its shown offset, to a point one line away, and back to an
            // index in the text.
            return MoveCaret(IndexOfOffset(text.IndexAt(text.CaretAt(_shownOffsets[_caret]).Center() + step)),
                             stroke.Shift);
        }
        case Key::Home: return MoveCaret(0, stroke.Shift);
        case Key::End: return MoveCaret(Length(), stroke.Shift);
        case Key::Tab: return FocusNext();
        case Key::SelectAll: return Select(0, Length());
        case Key::Copy: return CopySelection();
        case Key::Cut: CopySelection(); return Insert("");
        case Key::Paste: return Insert(Device::Clipboard());
        case Key::Escape: return;
    }
}

// Returns the character to insert, which may differ from the typed one, or 0 to refuse it. Control
// characters are dropped before a custom validator sees them, except a newline in a multi-line
// field.
char32_t InputField::Validate(std::u32string_view text, int index, char32_t typed) const {
    const bool isControl = typed < U' ' || typed == U'\x7F';
    if (isControl && !(typed == U'\n' && MultiLine)) return 0;
    if (OnValidateInput) return OnValidateInput(text, index, typed);
    switch (Content) {
        case ContentType::Any: return typed;
        case ContentType::Digits: return AsEuropeanDigit(typed);
        case ContentType::Alphanumeric: return IsAlphanumeric(typed) ? typed : 0;
        case ContentType::Email: return typed > U' ' && typed < U'\x7F' ? typed : 0;
    }
    return 0;
}

// Works on a copy from which the selection is already gone, so the limit counts only what will
// remain. An empty `typed` just deletes the selection. Refused characters are skipped: pasting
// "12a3" into an empty Digits field gives "123".
void InputField::Insert(std::string_view typed) {
    if (ReadOnly) return;
    std::u32string text = base::ToCodePoints(_text);
    const int start = std::min(_caret, _anchor);
    text.erase(start, std::abs(_caret - _anchor));
    int units = base::Utf16Length(base::ToUtf8(text));
    int index = start;
    for (const char32_t offered : base::ToCodePoints(typed)) {
        const char32_t accepted = Validate(text, index, offered);
        if (accepted == 0) continue;
        units += accepted > 0xFFFF ? 2 : 1;
        // With a limit of 5 and "abcd" present, "xyz" adds only the x, and an emoji of two units
        // adds nothing.
        if (CharacterLimit > 0 && units > CharacterLimit) break;
        text.insert(index++, 1, accepted);
    }
    // A refused key leaves the selection alone.
    if (!typed.empty() && index == start) return;
    const bool changed = Store(base::ToUtf8(text));
    MoveCaret(index, false);
    if (changed) OnValueChanged(std::string(_text));
}

int InputField::Neighbour(int direction) const {
    if (Decorate) return _caret + direction;
    const TextLayout& text = _label->Fitted();
    const int offset = _shownOffsets[_caret];
    return IndexOfOffset(direction > 0 ? text.NextIndex(offset) : text.PreviousIndex(offset));
}

// `onward` means towards the end of the text, so in right-to-left text the Right key moves back.
// Without Shift a selection collapses to its edge on that side.
void InputField::MoveSideways(bool right, bool extend) {
    const bool onward = right != _rightToLeft;
    if (_caret != _anchor && !extend) {
        MoveCaret(onward ? std::max(_caret, _anchor) : std::min(_caret, _anchor), false);
    } else {
        MoveCaret(Neighbour(onward ? 1 : -1), extend);
    }
}

void InputField::Erase(int direction) {
    if (ReadOnly) return;
    if (_caret == _anchor) MoveCaret(Neighbour(direction), true);
    Insert("");
}

void InputField::CopySelection() const {
    if (Password || _caret == _anchor) return;
    const auto selected =
        base::ToCodePoints(_text).substr(std::min(_caret, _anchor), std::abs(_caret - _anchor));
    Device::SetClipboard(base::ToUtf8(selected));
}

void InputField::FocusNext() {
    std::vector<InputField*> fields;
    for (const Gui::VisibleElement& element : Gui::VisibleElements()) {
        auto* field = element.Target->Get<InputField>();
        // This field is listed even if it is not tappable, since its place decides which comes
        // next.
        if (field && (element.Tappable || field == this)) fields.push_back(field);
    }
    const auto own = std::ranges::find(fields, this);
    if (own != fields.end()) (own + 1 == fields.end() ? fields.front() : own[1])->Focus();
}

}  // namespace engine
