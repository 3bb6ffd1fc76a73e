#pragma once

#include "engine/gui/InputField.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Decides what is typed into its node's input field, for as long as it lives.
class CharacterValidator : public Component {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    /// The character to insert, or 0 for none.
    virtual char32_t Validate(char32_t typed) const = 0;

private:
    Ref<InputField> _field;
    InputField::Validator _previousOnValidateInput;
};

}  // namespace Pelvar
