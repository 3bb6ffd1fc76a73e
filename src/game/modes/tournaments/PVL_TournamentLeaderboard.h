/*
 * Declares the standings row, a component that keeps no data of its own beyond its interface
 * elements, so one row can be filled again for another player.
 */
#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// A row of a tournament's standings.
class PVL_TournamentLeaderboard final : public Component {
public:
    /// `position` counts from 0.
    void Set(const std::string& userId, const std::string& avatar, const std::string& displayName,
             int position, bool isVip, int score, const TournamentMetadata::TournamentColors& colors);

private:
    Element<PVL_PlayerPicture> PlayerPicture{this, "StandingPicture"};
    Element<Label> PlayerName{this, "StandingName"};
    Element<Label> PlayerPosition{this, "StandingPlace"};
    Element<Label> PlayerScore{this, "StandingScore"};
    // The same node as Background below: scaling it for the first place enlarges the background
    // image too.
    Element<Node> Holder{this, "StandingHolder"};
    Element<Button> RowButton{this, "StandingButton"};
    Element<Image> Glow{this, "StandingGlow"};
    Element<Image> Light{this, "StandingLight"};
    Element<Image> Background{this, "StandingHolder"};
};

}  // namespace Pelvar
