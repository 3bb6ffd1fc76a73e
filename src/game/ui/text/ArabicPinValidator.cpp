/*
 * Maps a typed character to an ASCII digit or to 0.
 */
#include "game/ui/text/ArabicPinValidator.h"

#include "engine/gui/Layout.h"

namespace Pelvar {

REGISTER_COMPONENT(ArabicPinValidator);

char32_t ArabicPinValidator::ToPinDigit(char32_t typed) {
    constexpr char32_t arabicZero = 0x0660;
    // Both ranges run in order, so U+0663 is 3 past its zero and becomes '3'.
    if (typed >= arabicZero && typed <= arabicZero + 9) return U'0' + (typed - arabicZero);
    return typed >= U'0' && typed <= U'9' ? typed : 0;
}

}  // namespace Pelvar
