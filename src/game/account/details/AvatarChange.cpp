/*
 * Turns a chosen picture into the signed-in player's avatar. A built-in avatar is stored directly,
 * while a photo is shrunk and uploaded first and stored only once the upload has succeeded. Both
 * ways end in `Store`, which updates the profile, then the navigation bar, then the caller.
 */
#include "game/account/details/AvatarChange.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {
namespace {

/// Keeps a camera's photo under the size that other players' games will download.
constexpr int LongestPhotoSide = 1024;

// The default for `selection` is evaluated at each call, so a photo is stored with the grid's
// selection as it stands when the upload ends.
void Store(const AvatarChange& change, AvatarDescriptor::Picture kind, const Sprite& picture,
           int selection = GenericPopUpUi::Instance()->DefaultAvatarPicker->SelectedAvatar) {
    const AvatarDescriptor present(PelvarPlayer::LocalMiniProfile().AvatarUrl);
    PelvarPlayer::UpdatePlayerAvatar(present.WithPicture(kind, selection, change.KeepFrame), picture);
    if (const auto bar = PVL_NavBar::Instance()) bar->UpdateAvatar();
    Call(change.OnChanged, picture);
}

}  // namespace

void AvatarChange::Choose(LoadTextureCallback onChosen) {
    GenericPopUp::SelectImagePopUp()
        .OnCancel(Translation::Get("Cancel"))
        .OnSubmit(Translation::Get("Upload"), std::move(onChosen))
        .Show();
}

// Numbers run from 0: a grid of 12 avatars accepts 0 to 11. With a default `AvatarChange`, the
// frame is kept and nobody is called back.
void AvatarChange::TakeBuiltIn(int avatar) {
    const DefaultAvatarPicker& grid = *GenericPopUpUi::Instance()->DefaultAvatarPicker;
    if (avatar < 0 || avatar >= std::ssize(grid.DefaultAvatars)) return;
    Store({}, AvatarDescriptor::Picture::BuiltIn, grid.Picture(avatar), avatar);
}

void AvatarChange::Apply(const Sprite& photo, const std::string& path) const {
    GameStatics::GeneralDebugLogger.Log("Submit, path= " + path);
    if (!photo) {
        const DefaultAvatarPicker& grid = *GenericPopUpUi::Instance()->DefaultAvatarPicker;
        return Store(*this, AvatarDescriptor::Picture::BuiltIn, grid.Picture(grid.SelectedAvatar));
    }

    GenericPopUp::ShowLoading();
    const base::Picture pixels = photo.ToPicture(LongestPhotoSide);
    // Copies the whole change, because callers may apply a temporary that is gone before the
    // upload ends.
    const auto onUploaded = [change = *this,
                             picture = Sprite::FromPicture(pixels)](const std::string& storedPath) {
        GenericPopUpUi::Instance()->Invoke(change.SecondsAfterUpload, GenericPopUp::HideLoading);
        Store(change, AvatarDescriptor::Picture::Photo, picture);
        GameStatics::GeneralDebugLogger.Log("PickImage:upload success url =" + storedPath);
    };
    // The file is named after the user alone, so a player's next photo goes to the same name.
    FirebaseStorageClient::UploadImage(PelvarPlayer::UserId() + ".jpg", pixels, onUploaded, [] {
        FeedbackManager::ShowGeneralError();
        GenericPopUp::HideLoading();
        GameStatics::GeneralDebugLogger.Log("PickImage: Failed upload");
    });
}

}  // namespace Pelvar
