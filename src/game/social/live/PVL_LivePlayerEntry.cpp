#include "game/social/live/PVL_LivePlayerEntry.h"

#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/audio/PVL_UiAudioManager.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_LivePlayerEntry);

void PVL_LivePlayerEntry::SetEntry(const LivePlayer& player) {
    UserId = player.UserId;
    if (PlayerPicture) PlayerPicture->SetPlayerPicture(player.AvatarUrl, player.UserId, player.IsVIP());
    if (!ViewProfileBttn) return;
    // A pooled row is used again, so its earlier player's handler goes.
    ViewProfileBttn->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(UserId);
    });
}

}  // namespace Pelvar
