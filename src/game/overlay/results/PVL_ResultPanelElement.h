#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

class PVL_PlayerInfoUI;
class PVL_PlayerPicture;

/// One seat's row in the results.
class PVL_ResultPanelElement : public Component {
public:
    Element<Label> PlayerName{this, "RowName"};

    /// Shows the row with the seat's picture and score, and leaves the name as it is.
    void Show(const PVL_PlayerInfoUI& seat, bool isWinner);

private:
    /// A tap on the row opens the card of the seat's player, a bot's too, where the match was online.
    void AddMiniProfileButton(const PVL_PlayerInfoUI& seat);

    std::string _userId;
    Element<Node> Crown{this, "Crown"};
    Element<Label> PlayerScore{this, "RowScore"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "RowPicture"};
};

}  // namespace Pelvar
