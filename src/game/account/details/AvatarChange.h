#pragma once

#include <functional>
#include <string>

#include "game/foundation/Callbacks.h"

namespace Pelvar {

/// One change of the signed-in player's picture, as every screen with a picture chooser makes it.
struct AvatarChange {
    /// Opens the chooser. `onChosen` gets what `Apply` takes.
    static void Choose(LoadTextureCallback onChosen);
    /// Takes that built-in avatar as the picture, as the avatar grid's choice does; nothing for a number that
    /// the grid lacks.
    static void TakeBuiltIn(int avatar);

    bool KeepFrame = true;
    /// How long the spinner stays up after a photo's upload.
    float SecondsAfterUpload = 0;
    /// The profile on this device has the new picture.
    std::function<void(const Sprite& picture)> OnChanged;

    /// Uploads `photo` or, without one, takes the avatar grid's selection. A failure shows a banner.
    void Apply(const Sprite& photo, const std::string& path) const;
};

}  // namespace Pelvar
