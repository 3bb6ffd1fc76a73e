#pragma once

#include "game/foundation/input/CharacterValidator.h"

namespace Pelvar {

/// Lets through 0 to 9, and turns Arabic-Indic digits into those.
class ArabicPinValidator : public CharacterValidator {
protected:
    char32_t Validate(char32_t typed) const override;
};

}  // namespace Pelvar
