#pragma once

#include <string>

#include "game/foundation/input/CharacterValidator.h"

namespace Pelvar {

/// Lets through the characters that match the attribute `pattern`.
class RegexValidator : public CharacterValidator {
public:
    std::string RegexValue;

    void Configure(const Attributes& attributes) override;

protected:
    char32_t Validate(char32_t typed) const override;
};

}  // namespace Pelvar
