/*
 * Refills the album slots from the local profile when the panel is enabled or a slot reports a
 * change, then raises the event for listeners.
 */
#include "game/social/albums/PVL_AlbumEditor.h"

#include "game/account/PelvarPlayer.h"
#include "game/social/albums/PVL_AlbumEditorImageHolder.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_AlbumEditor);

void PVL_AlbumEditor::Awake() {
    for (const Ref<PVL_AlbumEditorImageHolder>& holder : ImageHolders) holder->Bind(*this);
}

void PVL_AlbumEditor::Show(VoidCallback) {
    ShowWithBack();
}

void PVL_AlbumEditor::OnEnable() {
    UpdateAlbum();
}

void PVL_AlbumEditor::UpdateAlbum() {
    const std::vector<AlbumDetails>& album = PelvarPlayer::LocalMiniProfile().Album;
    // Clearing each slot first empties those past the end of a shortened album.
    for (const Ref<PVL_AlbumEditorImageHolder>& holder : ImageHolders) holder->ResetImageHolder();
    for (std::size_t i = 0; i < album.size() && i < ImageHolders.size(); ++i)
        ImageHolders[i]->Set(static_cast<int>(i), album[i]);
    AlbumChanged();
}

}  // namespace Pelvar
