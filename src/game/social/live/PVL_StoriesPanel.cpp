/*
 * Fills the stories row from the friend list, at once if it holds anyone when the scene starts and
 * otherwise when the loaded event is raised. Populate takes a pooled element for each friend whose
 * album has pictures, and a flag keeps it to a single run. The album button opens the album editor
 * and leaves the row alone.
 */
#include "game/social/live/PVL_StoriesPanel.h"

#include "game/social/albums/PVL_AlbumEditor.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_StoriesPanel);

void PVL_StoriesPanel::Start() {
    _pool = {"social/live/story", PrePooled, &ScrollRect->Content()};
    AlbumButton->OnClick.Add(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelThreeParent::Instance()->AlbumEditor->Show();
    });
    if (!PVL_FriendsPanel::FriendList.empty()) return Populate();
    // The list outlives the scene, so the handler is the row's and goes with it.
    PVL_FriendsPanel::FriendListLoaded.Add(*this, [this] {
        // One load is enough: later fetches raise the event again, and the row is not rebuilt for
        // them.
        PVL_FriendsPanel::FriendListLoaded.Remove(*this);
        Populate();
    });
}

void PVL_StoriesPanel::OnEnable() {
    // Puts the row back at its start whenever it is enabled.
    ScrollRect->SetHorizontalPosition(0);
}

void PVL_StoriesPanel::Populate() {
    if (std::exchange(_populated, true)) return;
    for (const auto& friendProfile : PVL_FriendsPanel::FriendList) {
        if (!friendProfile || friendProfile->Album.empty()) continue;
        if (PVL_StoryElement* story = _pool.GetObject()) {
            story->Set(friendProfile->UserId, friendProfile->AvatarUrl, friendProfile->DisplayName,
                       friendProfile->PlayerStats.IsVIP(), friendProfile->Album);
        }
    }
}

}  // namespace Pelvar
