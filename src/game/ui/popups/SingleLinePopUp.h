#pragma once

#include "game/ui/popups/InputPopUp.h"

namespace Pelvar {

class SingleLinePopUp : public InputPopUp<SingleLinePopUp> {
public:
    /// A `Pin` is hidden as it is typed, and takes Arabic-Indic digits too.
    enum class ContentType { Standard, IntegerNumber, Alphanumeric, EmailAddress, Password, Pin };

    using InputPopUp::InputPopUp;

    SingleLinePopUp& SetInputContentType(ContentType contentType) { return Set(_contentType, contentType); }
    SingleLinePopUp& Show();

private:
    ContentType _contentType = ContentType::Standard;
};

}  // namespace Pelvar
