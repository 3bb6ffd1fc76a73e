/*
 * Keeps a character counter and the field's height in step with its text. Start records the first
 * height as the minimum and listens for edits; each of them starts Redraw, which writes the
 * counter at once and sets the height three frames later.
 */
#include "game/ui/text/ArabicInputField.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/gui/Layout.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {

REGISTER_COMPONENT(ArabicInputField);

void ArabicInputField::Configure(const Attributes& attributes) {
    ExpandInputField = attributes.Flag("expand");
    ExpandLineLimit = attributes.Int("expandLines", ExpandLineLimit);
}

void ArabicInputField::Start() {
    _field = GetNode().Get<InputField>();
    if (!_field) return;
    _minimumHeight = GetNode().Size().y;
    _field->OnValueChanged.Add(*this, [this](const std::string&) { UpdateField(); });
    _field->OnEndEdit.Add(*this, [this](const std::string&) { UpdateField(); });
    UpdateField();
}

void ArabicInputField::UpdateField() {
    if (_field && IsActiveAndEnabled()) StartStep(Redraw());
}

Step ArabicInputField::Redraw() {
    if (_characterCounter && _field->CharacterLimit > 0) {
        // Counts UTF-16 units of the text as FixRtlLetters returns it, so an emoji outside the
        // basic plane counts as two.
        const int shown = base::Utf16Length(StringExtension::FixRtlLetters(_field->Text()));
        _characterCounter->SetText(fmt::format("{}/{}", shown, _field->CharacterLimit));
    }
    if (!ExpandInputField) co_return;
    // The line count is read only after the wait, when the new text has had time to be laid out.
    co_await Frames(3);
    // With a limit of 4, six lines add three line heights to the minimum. The outer max keeps a
    // count of 0 from shrinking the field.
    const int extraLines = std::max(std::min(_field->LineCount(), ExpandLineLimit) - 1, 0);
    SetHeight(_minimumHeight + static_cast<float>(extraLines) * _field->LineHeight());
}

void ArabicInputField::ForceResetHeight() {
    if (_field && ExpandInputField) StartStep(ResetHeight());
}

Step ArabicInputField::ResetHeight() {
    co_await Frames(3);
    SetHeight(_minimumHeight);
}

void ArabicInputField::SetHeight(float height) {
    GetNode().SetSize({GetNode().Size().x, height});
}

}  // namespace Pelvar
