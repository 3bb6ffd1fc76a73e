/*
 * Extends the input field's start so that typed digits are folded to ASCII and a submit also
 * raises the field's own event.
 */
#include "game/ui/widgets/PVL_ChatInputField.h"

#include "engine/gui/Layout.h"

namespace Pelvar {
namespace {

// U+0663 is three past the Arabic-Indic zero and becomes '3'; U+096B becomes '5'.
char32_t FoldDigit(char32_t typed) {
    for (const char32_t zero : {U'\u0660', U'\u0966'}) {
        if (typed >= zero && typed <= zero + 9) return U'0' + (typed - zero);
    }
    return typed;
}

}  // namespace

REGISTER_COMPONENT(PVL_ChatInputField);

void PVL_ChatInputField::Start() {
    InputField::Start();
    // Wraps the validator already in place, which sees the character as typed; its answer is what
    // gets folded.
    OnValidateInput = [earlier = OnValidateInput](std::u32string_view text, int index, char32_t typed) {
        return FoldDigit(earlier ? earlier(text, index, typed) : typed);
    };
    OnSubmit.Add(*this, [this](const std::string&) { OnKeyboardSubmit(); });
}

}  // namespace Pelvar
