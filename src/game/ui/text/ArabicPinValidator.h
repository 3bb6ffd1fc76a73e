#pragma once

#include "game/foundation/input/CharacterValidator.h"

namespace Pelvar {

/// Lets through 0 to 9, and turns Arabic-Indic digits into those.
class ArabicPinValidator : public CharacterValidator {
public:
    /// 0 for anything else.
    static char32_t ToPinDigit(char32_t typed);

protected:
    char32_t Validate(char32_t typed) const override { return ToPinDigit(typed); }
};

}  // namespace Pelvar
