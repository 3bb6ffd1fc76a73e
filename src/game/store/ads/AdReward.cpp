#include "game/store/ads/AdReward.h"

#include <algorithm>

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/ads/PVL_WatchAdPopup.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "protocol/functions/Rewards.h"

namespace Pelvar::AdReward {
namespace {

constexpr const char* RewardId = protocol::functions::ClaimReward::WatchAd;

void Claim() {
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::ClaimReward(
        RewardId, "",
        [](int coins) {
            GenericPopUp::HideLoading();
            ShowOutcome("WatchAd-Success-Title", CoinsMessage(coins));
        },
        [](int) {
            GenericPopUp::HideLoading();
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        });
}

}  // namespace

bool CanWatch() {
    return PelvarPlayer::LocalStats().CanWatchAd() &&
           MediationAdvertismentsBase::Instance()->IsRewardedAdAvailable();
}

int MostCoins(std::string_view rewardId) {
    const RewardData* reward = GameStatics::Data().FindRewardWithId(rewardId);
    return reward ? reward->Maximum : 0;
}

std::string CoinsMessage(int coins) {
    // Shaped before the amount goes in, so that its digits stay as they are in every language.
    return base::Format(Translation::Get("WatchAd-Reward-Message"), Extensions::ToKFormat(coins));
}

void Watch() {
    MediationAdvertismentsBase::Instance()->ShowRewardBasedVideo([](bool earned) {
        if (earned) return Claim();
        ShowOutcome("WatchAd-Failed-Title", Translation::Get("WatchAd-Failed-Message"));
    });
}

void ShowOutcome(std::string_view titleKey, std::string message) {
    const auto layer = PVL_LevelThreeParent::Instance();
    if (!layer || !layer->WatchAdPopup) return;
    PVL_WatchAdPopup& popup = *layer->WatchAdPopup;
    popup.Title->SetText(Translation::Get(titleKey));
    popup.Message->Rich = true;
    popup.Message->SetText(std::move(message));
    popup.Show();
}

}  // namespace Pelvar::AdReward
