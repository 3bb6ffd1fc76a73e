#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/LeaderBoardEntryHolder.h"

namespace Pelvar {

/// A row of any leaderboard. It fills only the elements that its layout has.
class LeaderboardEntry final : public PoolObjectBase {
public:
    std::string UserId;

    /// A ranked row. The formats' {0} takes the number in its short form.
    /// With `showProfile` a tap opens the player's card.
    void SetEntry(int place, const LeaderBoardEntry& entry, std::string_view scoreFormat = "{0}",
                  std::string_view placeFormat = "{0}", bool showProfile = true);
    /// A row that tells how many weeks ago the player won, in place of a score.
    void SetEntry(const std::string& userId, const std::string& avatarUrl, const std::string& playerName,
                  JDateTime claimDate, bool showProfile = true);

private:
    void ShowPlayer(const LeaderBoardEntry& entry);
    void BindProfile(bool showProfile, int place);

    Element<Image> ProfilePicture{this, "./ProfilePicture", Presence::Optional};
    Element<PVL_PlayerPicture> PlayerPicture{this, "./Picture", Presence::Optional};
    Element<Label> Place{this, "./Place", Presence::Optional};
    Element<Label> Name{this, "./Name", Presence::Optional};
    Element<Label> Score{this, "./Score", Presence::Optional};
    Element<Button> ProfileButton{this, "./Profile", Presence::Optional};
};

}  // namespace Pelvar
