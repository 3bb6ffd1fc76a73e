#include "game/social/albums/AlbumLikeRow.h"

#include "game/account/PelvarPlayer.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace Pelvar {

REGISTER_COMPONENT(AlbumLikeRow);

void AlbumLikeRow::Awake() {
    _button->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelThreeParent& layer = *PVL_LevelThreeParent::Instance();
        if (!PelvarPlayer::LocalStats().IsVIP()) return layer.VIPPopup->Show();
        // The viewer stands still under the card, and goes on when it closes.
        PVL_AlbumViewer* viewer = layer.AlbumViewer.Get();
        if (viewer) viewer->IsObscured = true;
        const auto uncover = [viewer = Ref<PVL_AlbumViewer>(viewer)] {
            if (viewer) viewer->IsObscured = false;
        };
        // A card that cannot be fetched never closes, so its failure uncovers the viewer too.
        layer.MiniProfile->Show(_userId, false, uncover, uncover);
    });
}

void AlbumLikeRow::Set(const std::string& userId, const std::string& name) {
    _userId = userId;
    // Names are typed by players, and drawn as they are.
    _name->SetUnshapedText(name);
}

}  // namespace Pelvar
