#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A developer's tool for trying other art throughout a scene.
struct ReplaceSprites {
    struct DoubleSprite {
        Sprite OldSprite;
        Sprite NewSprite;
    };

    std::vector<Sprite> OldSprites;
    std::vector<DoubleSprite> SpritesToReplace;

    /// Adds an entry for each of `OldSprites`.
    void FillOldSprites();
    /// In every image, shown or not. Entries without a new picture are skipped.
    void Replace() const;
};

}  // namespace Pelvar
