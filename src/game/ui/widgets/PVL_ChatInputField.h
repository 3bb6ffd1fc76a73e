#pragma once

#include "engine/gui/InputField.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The chats' input: `<Field with="PVL_ChatInputField"/>`. Arabic-Indic and Devanagari digits become 0 to 9.
class PVL_ChatInputField : public InputField {
public:
    /// The player pressed the keyboard's "done".
    Event<> OnKeyboardSubmit;

    void Start() override;
};

}  // namespace Pelvar
