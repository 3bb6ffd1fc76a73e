/*
 * Puts the subclass's decision about each typed character in place of the input field's validator
 * from Start on, and puts the earlier validator back in OnDestroy.
 */
#include "game/foundation/input/CharacterValidator.h"

#include <utility>

namespace Pelvar {

void CharacterValidator::Start() {
    _field = GetNode().Get<InputField>();
    if (!_field) return;
    const auto validate = [self = Ref<CharacterValidator>(this)](std::u32string_view, int, char32_t typed) {
        return self->Validate(typed);
    };
    _previousOnValidateInput = std::exchange(_field->OnValidateInput, validate);
}

void CharacterValidator::OnDestroy() {
    if (_field) _field->OnValidateInput = _previousOnValidateInput;
}

}  // namespace Pelvar
