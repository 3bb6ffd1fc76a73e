/*
 * Lets the player pick a picture through one `GalleryChooser` and reports the outcome by callback.
 * `BrowseImage` asks for permissions and then calls `BrowseImageMobile`, which does the actual
 * picking. `BrowseImageAndroid` wraps that same picking without asking, adding shrinking, a toast
 * and the static listeners. `CheckForPermissions` stands apart and picks nothing.
 */
#include "game/account/gallery/ImagePicker.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/account/gallery/GalleryChooser.h"
#include "game/foundation/GameStatics.h"
#include "hosted/device/Permissions.h"
#include "hosted/device/Toasts.h"

namespace Pelvar {
namespace {

constexpr int LongestAndroidSide = 1024;

const std::vector<std::string> StoragePermissions{"android.permission.READ_EXTERNAL_STORAGE",
                                                  "android.permission.WRITE_EXTERNAL_STORAGE"};

// One of the two permissions is enough.
bool HasStorageAccess() {
    return std::ranges::any_of(StoragePermissions, [](const std::string& permission) {
        return hosted::Permissions::Check(permission) == hosted::Permissions::State::Granted;
    });
}

}  // namespace

void ImagePicker::Awake() {
    GetNode().KeepAcrossScenes();
}

// Created on first use and kept across scenes like the picker itself, so the folder seen last is
// remembered.
GalleryChooser& ImagePicker::Chooser() {
    if (!_chooser) {
        _chooser = Layout::Instantiate<GalleryChooser>("account/gallery");
        _chooser->GetNode().KeepAcrossScenes();
    }
    return *_chooser;
}

void ImagePicker::BrowseImage(ImageLodedCallback onSuccess, FailedCallback onFailed,
                              VoidCallback onPermissionFailed) {
    DebugLogger.Log("[Ozmir][ImagePicker]:BrowseImage()");
    DebugLogger.Log("[Ozmir][ImagePicker]:BrowseImage : Checking for required permissions...");
    // Copies the callbacks, as this function returns before the player has answered. The picker is
    // looked up only when access is granted.
    const auto onAnswer = [=](bool granted) {
        granted ? Instance().BrowseImageMobile(onSuccess, onFailed) : Call(onPermissionFailed);
    };
    GameStatics::Instance()->StartStep(GameStatics::AskForPermissions(onAnswer, StoragePermissions));
}

void ImagePicker::BrowseImageMobile(ImageLodedCallback onSuccess, FailedCallback onFailed) {
    DebugLogger.Log("[ImagePicker]:: Picking Image");
    Chooser().Show([=](const std::optional<GalleryChooser::Choice>& choice) {
        // Backing out arrives as an empty choice and takes the failure path, so callers can't tell
        // it from an error except by the text.
        if (!choice) return Call(onFailed, "Unknown error.");
        DebugLogger.Log("[ImagePicker]:: Selected Image absoluteUri = " + choice->File.string());
        Call(onSuccess, choice->File.string(), Sprite::FromPicture(choice->Picture));
    });
}

void ImagePicker::BrowseImageAndroid(ImageLodedCallback onSuccess, FailedCallback onFailed) {
    // The chooser delivers the full size. A photo of 4000x3000 becomes 1024x768 here, and both the
    // listener and the caller get the small one.
    const auto onPicked = [onSuccess](const std::string& path, const Sprite& whole) {
        const Sprite picture = Sprite::FromPicture(whole.ToPicture(LongestAndroidSide));
        DebugLogger.Log(
            fmt::format("[Ozmir][ImagePicker]:BrowseImageAndroid : Image at path {} was loaded from gallery "
                        "with size {}x{}.",
                        path, picture.Size().x, picture.Size().y));
        // The shared listener hears of the result before the caller does, for failures as well.
        Call(OnImageLoaded, path, picture);
        Call(onSuccess, path, picture);
    };
    BrowseImageMobile(onPicked, [onFailed](const std::string& error) {
        hosted::Toasts::Show("Cancelled picking image from gallery: " + error);
        DebugLogger.Log("[Ozmir][ImagePicker]:BrowseImageAndroid : Canceled picking image, error: " + error);
        // `OnFailed` is the static listener, `onFailed` the caller's own callback; they differ
        // only in the first letter.
        Call(OnFailed, error);
        Call(onFailed, error);
    });
}

void ImagePicker::CheckForPermissions(VoidCallback onPermissionGraneted, VoidCallback onPermissionDenied) {
    DebugLogger.Log("[Ozmir][ImagePicker]::CheckForPermissions().");
    if (HasStorageAccess()) {
        DebugLogger.Log("[Ozmir][ImagePicker]::CheckForPermissions : Permissions already granted.");
        return Call(onPermissionGraneted);
    }
    DebugLogger.Log("[Ozmir][ImagePicker]::CheckForPermissions : Requesting permissions...");
    for (const std::string& permission : StoragePermissions) hosted::Permissions::Request(permission);
    // Reads the state again after both requests, by the same rule as before: a single grant counts
    // as success. Exactly one of the two callbacks follows.
    const bool granted = HasStorageAccess();
    DebugLogger.Log(granted
                        ? "[Ozmir][ImagePicker]::CheckForPermissions : Permission was successfully granted."
                        : "[Ozmir][ImagePicker]::CheckForPermissions : Permission was denied.");
    Call(granted ? onPermissionGraneted : onPermissionDenied);
}

}  // namespace Pelvar
