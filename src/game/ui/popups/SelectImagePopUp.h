#pragma once

#include "game/foundation/Callbacks.h"
#include "game/ui/popups/PopUpWindow.h"

namespace Pelvar {

/// Lets the player choose a picture from the gallery or a built-in avatar.
class SelectImagePopUp : public PopUpWindow<SelectImagePopUp> {
public:
    using PopUpWindow::OnSubmit;
    using PopUpWindow::PopUpWindow;

    /// `callback` gets the picture and its file's name or, for a built-in avatar, no picture and the
    /// avatar's index as text.
    SelectImagePopUp& OnSubmit(std::string submitBttnText, LoadTextureCallback callback);
    SelectImagePopUp& Show();

private:
    LoadTextureCallback _onPicture;
};

}  // namespace Pelvar
