/*
 * Binds a pooled row to one blocked player and handles its two buttons. Unblocking shows the
 * loading popup until FriendListManager answers, then either informs the owner or shows an error.
 */
#include "game/social/friends/PVL_BlockedPlayerEntry.h"

#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/FriendListManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_BlockedPlayerEntry);

void PVL_BlockedPlayerEntry::Set(const std::string& userId, const std::string& displayName,
                                 VoidCallback onUnblocked) {
    GetNode().Name = userId;
    DisplayName->SetText(StringExtension::FixRtlLetters(displayName));
    // Replace, not Add, because the row is reused: added handlers would pile up and still act on
    // earlier players. The id is captured by value, since the reference comes from the block list,
    // whose entry is erased on unblocking.
    ProfileButton->OnClick.Replace(*this, [userId] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(userId);
    });
    UnblockButton->OnClick.Replace(*this, [this, userId, onUnblocked] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        GenericPopUp::ShowLoading(0.85f);
        // The completion holds its own copy of onUnblocked, because that callback refreshes the
        // list and may rebind this very row, replacing the click handler.
        FriendListManager::UnBlockPlayer(userId, Guard([onUnblocked] {
                                             GenericPopUp::HideLoading();
                                             Call(onUnblocked);
                                         }),
                                         Guard([](FriendListManager::ErrorCode) {
                                             GenericPopUp::HideLoading();
                                             FeedbackManager::ShowGeneralError();
                                         }));
    });
}

}  // namespace Pelvar
