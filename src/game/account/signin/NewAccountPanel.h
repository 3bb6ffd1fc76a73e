#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"

namespace Pelvar {

/// Asks a new player for a name, a picture and social ids. A picture is stored at once, the rest on going on.
class NewAccountPanel : public Component {
public:
    /// `nextCallback` runs, under the loading overlay, when the account is finished.
    void Show(const std::string& name, VoidCallback nextCallback);
    void Hide() { SetActive(false); }
    void UploadImage(const Sprite& picture, const std::string& path);
    /// Its only way on signs the player out and starts the scene again.
    static void OnFailed();
    void GetProviderPicture(const std::string& url);

    void Awake() override;

private:
    void Submit();
    void Store(const std::string& name);

    Element<Image> _previewImage{this, "NewAccountPreview"};
    Element<Button> _selectImageButton{this, "NewAccountPicture"};
    Element<InputField> _nameInputField{this, "NewAccountName"};
    Element<InputField> _instagramInputField{this, "NewAccountInstagram"};
    Element<InputField> _snapchatInputField{this, "NewAccountSnapchat"};
    Element<Button> _nextButton{this, "NewAccountNext"};
    VoidCallback _nextCallback;
};

}  // namespace Pelvar
