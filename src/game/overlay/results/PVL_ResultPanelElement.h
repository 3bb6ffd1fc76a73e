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
    void Show(const PVL_PlayerInfoUI& seat, bool isWinner) const;

private:
    Element<Node> Crown{this, "Crown"};
    Element<Label> PlayerScore{this, "RowScore"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "RowPicture"};
};

}  // namespace Pelvar
