/*
 * Decides whether a bonus video is offered and turns a watched one into coins. WatchAd waits, then
 * shows the offer, whose reward callback goes through DoubleCoins or MinimizeLosses to Claim. The
 * server's answer to the claim starts the gift box.
 */
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/overlay/results/RewardedOffer.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/MatchBonus.h"

namespace Pelvar {

bool PVL_ResultsPanel::ShouldShowAdButton() {
    const auto statics = MatchInHand::Instance();
    const auto hub = PhotonManager::Instance();
    RewardedOffer& offer = RewardedOffer::Get();
    // The draw comes first, so each call makes one, even when a later condition rules the offer
    // out.
    return offer.DrawChance() && !statics->IsOffline &&
           statics->GameMode == MatchInHand::OnlineGameMode::Normal && hub->IsOnline() &&
           hub->OnlineFriendType != OnlineFriendType::Free &&
           !GameManager::Instance()->MatchEndedPrematurely() && offer.IsAvailable();
}

// The tier is taken by value because the step outlives its caller across the wait. ExitGame stops
// the step, so leaving within those 4.5 seconds cancels the offer.
Step PVL_ResultsPanel::WatchAd(bool won, PVL_Tier tier) {
    co_await Seconds(4.5);
    LogEventEverywhere(won ? "Viewed_Double_Coins_Persona" : "Viewed_Minimize_Losses_Persona");
    // This figure is for the offer's text; the box later shows the value that the claim returns.
    const int amount = won ? DoubleCoinsBonus(tier.Reward) : MinimizeLossesBonus(tier.Price);
    RewardedOffer::Get().Show(
        Translation::Get(won ? "Double-Reward-Question" : "Minimize-Loss-Question"), amount,
        Guard([this, won, tier] { won ? DoubleCoins(tier.Id, tier.Reward) : MinimizeLosses(tier.Id); }),
        [] { GenericPopUp::ShowMessage("WatchAd-Failed-Title", "WatchAd-Failed-Message"); });
}

void PVL_ResultsPanel::Claim(const std::string& rewardId, const std::string& tierId, int oldValue) {
    PelvarCloudMethods::ClaimReward(
        rewardId, tierId, Guard([this, oldValue](int rewardValue) { AfterRewarded(oldValue, rewardValue); }),
        [](int) {
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        });
}

// A win passes the tier's reward as the old value and a loss passes 0, so the coins count on from
// there.
void PVL_ResultsPanel::AfterRewarded(int oldValue, int rewardValue) const {
    ResultsPanelRewarded->Show(rewardValue, oldValue, *_coins);
}

}  // namespace Pelvar
