#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// The popup in which players edit their name, picture and social ids. A picture is stored at once, the
/// rest on confirming. Open it with `PVL_LevelThreeParent::Instance()->EditPlayerDetails->Show()`.
class PVL_EditPlayerDetails : public PVL_LevelThreePanel {
public:
    /// Raised when the signed-in player's name, picture or social ids have changed.
    static inline Event<> OnDetailsChanged;

    void Show();
    void ChangeNameAndContinue();
    static void ChangeName(const std::string& newName);
    void UploadImage(const Sprite& picture, const std::string& path);
    static void OnFailed();
    static void HideLoading();

    void Awake() override;

private:
    /// A field, and the button that puts the stored text back.
    struct Entry {
        Element<InputField> Input;
        Element<Button> Clear;
        std::string Stored;

        bool Changed() const { return Input->Text() != Stored; }
        void Fill(const std::string& stored);
    };

    void Confirm();
    void Revert();
    static void Finish();

    Element<Image> _previewImage{this, "EditPreview"};
    Element<Button> _selectImageButton{this, "EditPicture"};
    Entry _name{{this, "EditName"}, {this, "ClearNameInput"}};
    Entry _instagramId{{this, "EditInstagram"}, {this, "ClearInstagramInput"}};
    Entry _snapchatId{{this, "EditSnapchat"}, {this, "ClearSnapchatInput"}};
    Element<Button> _revertButton{this, "EditRevert"};
    Element<Button> _confirmButton{this, "EditConfirm"};
};

}  // namespace Pelvar
