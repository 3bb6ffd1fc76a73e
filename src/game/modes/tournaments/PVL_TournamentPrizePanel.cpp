/*
 * Presents the prizes of a claimed tier and books the items among them. Show registers the way
 * back, fades the background in and builds a row per prize, with Fill choosing the row's look and
 * adding items to the inventory. Hide undoes this: the rows go at once and the node is switched
 * off when the fade ends. PrizeItems tracks the rows between the two.
 */
#include "game/modes/tournaments/PVL_TournamentPrizePanel.h"

#include <algorithm>

#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/Unlockables.h"
#include "game/modes/tournaments/PVL_TournamentPrizeItem.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "protocol/Items.h"

namespace Pelvar {
namespace {

constexpr float FadeSeconds = 0.25f;
// Each row starts this much later than the one before, which is less than a fade lasts, so
// neighbouring fades overlap.
constexpr float RowInterval = 0.15f;
/// As many prizes as fit across the panel.
constexpr int MostColumns = 3;

}  // namespace

REGISTER_COMPONENT(PVL_TournamentPrizePanel);

// Call it once for each claim: filling the rows also adds the items to the inventory, so a second
// call would add them again.
void PVL_TournamentPrizePanel::Show(const RewardTier& tier) {
    // Read once before the rows are filled, so that every prize is judged by the same state.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    BackManager::RegisterBack(Guard([this] { Hide(); }), this);
    // Goes through the back manager rather than straight to Hide, so the button and a back action
    // take the same path.
    ContinueButton->OnClick.Replace(*this, [] { BackManager::Instance().Back(); });
    ContinueButton->SetActive(true);
    GetNode().SetActive(true);
    BackgroundImage->SetAlpha(0);
    Tweens::Fade(*BackgroundImage, 1, FadeSeconds).SetEase(AnimationCurves::STANDARD_EASE_IN());

    // Rows of an earlier showing must go before the grid is set up. The clamp below gives 1 column
    // for an empty tier, 2 for two prizes and 3 for five.
    ClearRows();
    // No more columns than prizes, so that one or two stand in the middle, under the title.
    PrizeGrid->Columns = std::clamp(static_cast<int>(tier.Prizes.size()), 1, MostColumns);
    for (const PrizeItem& prize : tier.Prizes) {
        auto& row =
            Layout::Instantiate<PVL_TournamentPrizeItem>("modes/tournaments/prize-row", PrizeGrid->GetNode());
        PrizeItems.emplace_back(&row);
        Fill(row, prize, wasVip);
        auto* group = row.GetNode().Get<CanvasGroup>();
        // The row is already in the list, hence the minus one: the first waits 0 s, the third 2 *
        // 0.15 = 0.3 s.
        const float delay = static_cast<float>(PrizeItems.size() - 1) * RowInterval;
        if (group) {
            group->SetAlpha(0);
            Tweens::Fade(*group, 1, FadeSeconds).SetDelay(delay).SetEase(AnimationCurves::STANDARD_EASE_IN());
        }
    }
}

void PVL_TournamentPrizePanel::Fill(PVL_TournamentPrizeItem& row, const PrizeItem& prize, bool wasVip) {
    if (prize.Id == protocol::items::Vip) {
        const auto popups = PVL_LevelThreeParent::Instance();
        // The reveal is for players who had no VIP before, and opens once even if the tier holds
        // two VIP prizes.
        if (!wasVip && popups && popups->VIPReveal && !popups->VIPReveal->IsShowing())
            popups->VIPReveal->Show();
        return row.SetVIP(prize.Amount);
    }
    if (prize.Id == protocol::items::Coins) return row.SetCoins(prize.Amount);

    // VIP and coins have returned by now, so only items get here. The item is added before its
    // kind is looked up, so the inventory does not depend on the catalogue having a picture for
    // it.
    if (auto& inventory = PelvarPlayer::Inventory) inventory->AddItem(prize.Id, prize.Amount);
    const auto kind = Stats::TypeOf(prize.Id);
    if (!kind) return;
    const Unlockables& catalogue = GameStatics::AllData();
    if (*kind == Stats::Type::Striker) {
        if (const auto* striker = catalogue.Find<StrikerStats>(prize.Id))
            row.SetStriker(prize.Amount, *striker);
    } else if (*kind == Stats::Type::Puck) {
        if (const auto* pucks = catalogue.Find<PucksStats>(prize.Id)) row.SetPucks(prize.Amount, *pucks);
    } else if (*kind == Stats::Type::Gift) {
        if (const auto* gift = catalogue.Find<GiftStats>(prize.Id)) row.SetGift(prize.Amount, *gift);
    }
}

void PVL_TournamentPrizePanel::ClearRows() {
    for (const auto& row : PrizeItems) {
        // A Ref can be empty when its row is already gone.
        if (row) row->GetNode().Destroy();
    }
    PrizeItems.clear();
}

void PVL_TournamentPrizePanel::Hide() {
    // Hidden first, so that it cannot be pressed again during the fade; Show brings it back.
    ContinueButton->SetActive(false);
    ClearRows();
    Tweens::Fade(*BackgroundImage, 0, FadeSeconds)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { GetNode().SetActive(false); });
}

}  // namespace Pelvar
