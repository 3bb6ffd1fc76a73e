#pragma once

#include <string>
#include <vector>

#include "game/ui/popups/BlockingPanel.h"
#include "game/ui/rewards/PVL_ItemPrefab.h"

namespace Pelvar {

/// Several rewards side by side. The way out appears after a second.
class RewardList : public BlockingPanel {
public:
    void Show(const std::string& title, const std::vector<PVL_ItemPrefab::Reward>& rewards);

    void Awake() override;

private:
    Step OfferContinue();

    Element<Label> _title{this, "RewardListTitle"};
    Element<Grid> _cells{this, "RewardCells"};
    Element<Button> _continueButton{this, "RewardListContinue"};
};

}  // namespace Pelvar
