/*
 * Checks each typed character by itself against a pattern from the layout, so the pattern is never
 * matched against the field's whole text.
 */
#include "game/foundation/input/RegexValidator.h"

#include "base/Regex.h"
#include "base/Utf8.h"
#include "engine/gui/Layout.h"

namespace Pelvar {

REGISTER_COMPONENT(RegexValidator);

void RegexValidator::Configure(const Attributes& attributes) {
    RegexValue = attributes.Text("pattern");
}

char32_t RegexValidator::Validate(char32_t typed) const {
    return base::Regex(RegexValue).IsMatch(base::ToUtf8(typed)) ? typed : 0;
}

}  // namespace Pelvar
