#pragma once

#include <functional>
#include <string>

#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Singleton.h"

namespace Pelvar {

class GalleryChooser;

/// Lets the player choose one of the device's pictures. It outlives scenes, so guard the callbacks.
class ImagePicker : public Singleton<ImagePicker> {
public:
    using ImageLodedCallback = std::function<void(const std::string& location, Sprite picture)>;
    using FailedCallback = StringCallback;

    /// Told of every outcome of `BrowseImageAndroid`.
    static inline ImageLodedCallback OnImageLoaded;
    static inline FailedCallback OnFailed;

    /// Asks for the storage permissions first. The picture has its full size; backing out is a failure.
    static void BrowseImage(ImageLodedCallback onSuccess, FailedCallback onFailed = {},
                            VoidCallback onPermissionFailed = {});
    /// The same without asking.
    void BrowseImageMobile(ImageLodedCallback onSuccess, FailedCallback onFailed);
    /// Shrinks the picture to 1024 pixels, and reports a failure in a toast.
    void BrowseImageAndroid(ImageLodedCallback onSuccess, FailedCallback onFailed);

    static void CheckForPermissions(VoidCallback onPermissionGraneted, VoidCallback onPermissionDenied);

    void Awake() override;

private:
    static constexpr HvDebugLogger DebugLogger{};

    GalleryChooser& Chooser();

    Ref<GalleryChooser> _chooser;
};

}  // namespace Pelvar
