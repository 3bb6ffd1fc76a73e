/*
 * Puts separators between groups of characters and gives the input field that function as its
 * decoration.
 */
#include "game/foundation/input/SeparatedInputField.h"

#include "base/Utf8.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Layout.h"

namespace Pelvar {

REGISTER_COMPONENT(SeparatedInputField);

std::string SeparatedInputField::SeparateString(std::string_view text, int cutoff,
                                                std::string_view separator) {
    const std::u32string characters = base::ToCodePoints(text);
    std::string separated;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A separator precedes a character when the count from it to the end is a multiple of the
        // cutoff: 1234567 with 3 gets them at i = 1 and i = 4. Without i > 0, 123456 would begin
        // with one.
        if (cutoff > 0 && i > 0 && (characters.size() - i) % cutoff == 0) separated += separator;
        separated += base::ToUtf8(characters[i]);
    }
    return separated;
}

void SeparatedInputField::Configure(const Attributes& attributes) {
    CharacterLimit = attributes.Int("limit", CharacterLimit);
    CutoffLimit = attributes.Int("cutoff", CutoffLimit);
    Separator = attributes.Text("separator", Separator);
}

void SeparatedInputField::UpdateField() {
    auto* field = GetNode().Get<InputField>();
    if (!field) return;
    field->CharacterLimit = CharacterLimit;
    // The lambda holds copies, so later changes to the members need another UpdateField.
    field->Decorate = [cutoff = CutoffLimit, separator = Separator](const std::string& text) {
        return SeparateString(text, cutoff, separator);
    };
}

}  // namespace Pelvar
