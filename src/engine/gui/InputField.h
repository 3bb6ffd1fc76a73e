#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/gui/Control.h"
#include "engine/gui/Label.h"

namespace engine {

/// A text that the player edits. It holds the text in typing order, and shapes and aligns Arabic itself.
class InputField : public Control, public DragHandler, public SelectHandler {
public:
    enum class ContentType { Any, Digits, Alphanumeric, Email };
    /// Returns the character to insert at `index` (in code points), or 0 to refuse it.
    using Validator = std::function<char32_t(std::u32string_view text, int index, char32_t typed)>;

    const std::string& Text() const { return _text; }
    /// Cuts it to the limit, and raises `OnValueChanged` if that is a change. Validators are not asked.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// In UTF-16 units; 0 is no limit.
    int CharacterLimit = 0;
    ContentType Content = ContentType::Any;
    /// Asked for each typed or pasted character, in place of `Content`.
    Validator OnValidateInput;
    bool Password = false;
    /// Wraps. Enter still ends the editing; Shift and Enter starts a new line.
    bool MultiLine = false;
    bool ReadOnly = false;
    /// Changes what is shown by adding characters, such as separators.
    std::function<std::string(const std::string&)> Decorate;

    bool IsFocused() const { return _focused; }
    void Focus();
    void Unfocus();
    /// In code points.
    int Caret() const { return _caret; }
    void Select(int anchor, int caret);
    int LineCount() const;
    float LineHeight() const;
    /// The labels that the field makes for itself.
    Label& TextLabel() const { return *_label; }
    Label& Placeholder() const { return *_placeholder; }

    Event<const std::string&> OnValueChanged;
    /// Enter was pressed; `OnEndEdit` follows.
    Event<const std::string&> OnSubmit;
    /// The field lost the focus, for whatever reason.
    Event<const std::string&> OnEndEdit;

    void Configure(const Attributes& attributes) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    class Cursor;

    void MakeParts();
    /// Returns whether that was a change.
    bool Store(std::string_view text);
    void Handle(const KeyStroke& stroke);
    void Insert(std::string_view typed);
    char32_t Validate(std::u32string_view text, int index, char32_t typed) const;
    void MoveCaret(int index, bool extend);
    void MoveSideways(bool right, bool extend);
    void Erase(int direction);
    void CopySelection() const;
    void FocusNext();
    int Length() const { return static_cast<int>(_shownOffsets.size()) - 1; }
    int Neighbour(int direction) const;
    int IndexOfOffset(int offset) const;
    int IndexAt(Vec2 screenPoint) const;
    void ShowText();
    void PlaceLabel();

    std::string _text;
    Ref<Label> _label;
    Ref<Label> _placeholder;
    /// For each caret position, its byte offset in what the label shows.
    std::vector<int> _shownOffsets{0};
    Align _align = Align::Start;
    double _caretMovedAt = 0;
    bool _rightToLeft = false;
    int _caret = 0;
    int _anchor = 0;
    bool _focused = false;
};

}  // namespace engine
