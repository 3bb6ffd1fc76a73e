#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

class PVL_TournamentPrizeItem;

/// What a claimed prize tier brought, a row for each prize. Coins and VIP days are granted by the server and
/// arrive with the player's stats; items are added to the local inventory at once.
class PVL_TournamentPrizePanel final : public Component {
public:
    std::vector<Ref<PVL_TournamentPrizeItem>> PrizeItems;

    void Show(const RewardTier& tier);
    void Hide();

private:
    void ClearRows();
    void Fill(PVL_TournamentPrizeItem& row, const PrizeItem& prize, bool wasVip);

    Element<Button> ContinueButton{this, "TournamentPrizeContinue"};
    Element<CanvasGroup> BackgroundImage{this, "."};
    Element<Grid> PrizeGrid{this, "TournamentPrizeRows"};
};

}  // namespace Pelvar
