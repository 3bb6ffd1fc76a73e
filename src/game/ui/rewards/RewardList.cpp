/*
 * Lays out a set of rewards as a grid of cells in a blocking panel. Show replaces the cells of the
 * last list and then starts OfferContinue, which holds back the button for a second.
 */
#include "game/ui/rewards/RewardList.h"

namespace Pelvar {

REGISTER_COMPONENT(RewardList);

void RewardList::Awake() {
    _continueButton->OnClick.Add(*this, [this] { Close(); });
}

void RewardList::Show(const std::string& title, const std::vector<PVL_ItemPrefab::Reward>& rewards) {
    // If the panel does not open, the title and cells stay untouched.
    if (!Open()) return;
    _title->SetText(title);
    _title->SetActive(!title.empty());

    for (Node* cell : _cells->GetNode().Children()) {
        cell->SetActive(false);
        cell->Destroy();
    }
    // No more columns than cells, so that a short list stands in the middle.
    _cells->Columns = std::clamp(static_cast<int>(rewards.size()), 1, 3);
    for (const PVL_ItemPrefab::Reward& reward : rewards) {
        Layout::Instantiate<PVL_ItemPrefab>("ui/reward-cell", _cells->GetNode()).SetItem(reward);
    }
    StartStep(OfferContinue());
}

Step RewardList::OfferContinue() {
    _continueButton->SetActive(false);
    co_await Seconds(1);
    // The lock goes in the same step in which the button appears, not before.
    _backLock.Release();
    _continueButton->SetActive(true);
}

}  // namespace Pelvar
