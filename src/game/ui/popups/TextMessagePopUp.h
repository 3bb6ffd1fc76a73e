#pragma once

#include <string_view>

#include "game/ui/popups/PopUpWindow.h"

namespace Pelvar {

class TextMessagePopUp : public PopUpWindow<TextMessagePopUp> {
public:
    using PopUpWindow::PopUpWindow;

    /// Takes unshaped text, as from `Translation::GetRaw`, and shapes and wraps Arabic itself.
    TextMessagePopUp& SetMessage(std::string_view message);
    /// These two change how the message's Arabic is treated when it is shown.
    TextMessagePopUp& SetMessageTextWrap(bool wrap) { return Set(_messageTextWrap, wrap); }
    TextMessagePopUp& SetMessageFixRtlLetters(bool fixLetters) { return Set(_fixRtlLetters, fixLetters); }

    TextMessagePopUp& Show();

private:
    std::string _message;
    bool _messageTextWrap = true;
    bool _fixRtlLetters = true;
};

}  // namespace Pelvar
