#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

class PVL_AlbumEditorImageHolder;

/// The signed-in player's album: a few slots, each filled from the gallery, replaced or emptied.
class PVL_AlbumEditor : public PVL_LevelThreePanel {
public:
    /// Raised whenever the slots are refilled, after each change of the album.
    static inline Event<> AlbumChanged;

    /// The album holds at most one picture for each.
    Elements<PVL_AlbumEditorImageHolder> ImageHolders{this, "AlbumSlot*"};

    /// `callback` is not used.
    void Show(VoidCallback callback = {});
    /// Refills every slot from the album.
    void UpdateAlbum();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Pelvar
