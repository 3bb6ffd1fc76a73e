/*
 * Shows a player's state as a translated word, with one tint shared by the label and the image.
 */
#include "game/social/card/OnlineBadge.h"

#include <array>

#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"
#include "records/ProfileData.h"

namespace Pelvar {

REGISTER_COMPONENT(OnlineBadge);

void OnlineBadge::UpdateStatus(int state) {
    struct Look {
        const char* Key;
        Color Tint;
    };
    // The state number is used directly as the index, so the rows must stay in the order of
    // PlayerState.
    static constexpr std::array<Look, 3> Looks{{{"Card-Offline", FeedbackManager::OfflineColor},
                                                {"Card-Online", FeedbackManager::OnlineColor},
                                                {"Card-In-Room", FeedbackManager::InRoomColor}}};
    // Checked before the lookup, because a number outside Offline to InRoom would index past the
    // table.
    if (state < static_cast<int>(PlayerState::Offline) || state > static_cast<int>(PlayerState::InRoom))
        return;
    const Look& look = Looks[static_cast<std::size_t>(state)];
    StatusText->SetText(Translation::Get(look.Key));
    StatusText->SetColor(look.Tint);
    StatusImage->SetColor(look.Tint);
}

}  // namespace Pelvar
