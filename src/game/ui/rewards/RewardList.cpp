#include "game/ui/rewards/RewardList.h"

namespace Pelvar {

REGISTER_COMPONENT(RewardList);

void RewardList::Awake() {
    _continueButton->OnClick.Add(*this, [this] { Close(); });
}

void RewardList::Show(const std::string& title, const std::vector<PVL_ItemPrefab::Reward>& rewards) {
    if (!Open()) return;
    _title->SetText(title);
    _title->SetActive(!title.empty());

    for (Node* cell : _cells->Children()) {
        cell->SetActive(false);
        cell->Destroy();
    }
    for (const PVL_ItemPrefab::Reward& reward : rewards) {
        Layout::Instantiate<PVL_ItemPrefab>("ui/reward-cell", *_cells).SetItem(reward);
    }
    StartStep(OfferContinue());
}

Step RewardList::OfferContinue() {
    _continueButton->SetActive(false);
    co_await Seconds(1);
    _backLock.Release();
    _continueButton->SetActive(true);
}

}  // namespace Pelvar
