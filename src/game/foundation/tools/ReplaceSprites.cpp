/*
 * Exchanges the pictures of a scene's images by a table of old and new sprites.
 */
#include "game/foundation/tools/ReplaceSprites.h"

#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "records/FindBy.h"

namespace Pelvar {

void ReplaceSprites::FillOldSprites() {
    for (const Sprite& sprite : OldSprites) SpritesToReplace.push_back({sprite});
}

void ReplaceSprites::Replace() const {
    for (Image* image : FindObjects<Image>(true)) {
        // Each image is looked up once, so with entries A to B and B to C, A becomes B.
        const auto* entry = FindBy(SpritesToReplace, &DoubleSprite::OldSprite, image->GetSprite());
        if (entry && entry->NewSprite) image->SetSprite(entry->NewSprite);
    }
}

}  // namespace Pelvar
