/*
 * Tells the player which friends joined through a referral and shows the coins for them. The list
 * of new referrals is read and then removed from the database, the first friend's name is fetched,
 * and a message leads to the reward box.
 */
#include "base/Utf8.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "protocol/functions/Rewards.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"

namespace Pelvar {
namespace {

int RewardPerReferral() {
    // Used when no entry matches the id; if several match, the last one counts. At this fallback,
    // 3 referrals show 4500 coins.
    int coins = 1500;
    for (const RewardData& reward : GameStatics::Data().Rewards) {
        if (reward.Id == protocol::functions::SetReferral::RewardId) coins = reward.Minimum;
    }
    return coins;
}

/// A word joiner after each "<" keeps a player's text from being read as tags.
std::string WithoutTags(std::string_view text) {
    return base::ReplaceAll(text, "<", "<\u2060");
}

/// The server has granted the coins; the box only shows them.
void ShowReferralReward(const std::string& firstName, int count) {
    const Action openBox = [count] {
        GenericPopUp::ShowReward(GenericRewardBox::GenericRewardType::Coins, count * RewardPerReferral(),
                                 Translation::Get("Refer-Reward-Title"));
    };
    // Shaping turns brackets round, so it too can make a tag.
    const std::string name = WithoutTags(StringExtension::FixRtlLetters(WithoutTags(firstName)));
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Refer-Reward-Title"))
        .SetMessageFixRtlLetters(false)
        .SetMessageTextWrap(false)
        .SetMessage("<b>" + name + "</b><br>" + Translation::Get("Refer-Reward-Message"))
        .OnSubmit(Translation::Get("Okay"), openBox)
        .OnCancel(Translation::Get("Okay"), openBox)
        .Show();
}

}  // namespace

void PVL_HomePanel::CheckReferralRewards() {
    const std::string path = protocol::tree::Join({protocol::tree::ReferredUsers, PelvarPlayer::UserId()});
    const auto announce = [path](const std::vector<std::string>& referred) {
        if (referred.empty()) return;
        const int count = static_cast<int>(referred.size());
        _debugLogger.Log(base::Format("[CheckReferralRewards]: Referred {0} people", count));
        // Writing null deletes the entry, so the next home screen does not announce the same
        // friends again. It happens before the profile is fetched, so a message that never appears
        // is not repeated either.
        FirebaseDatabaseClient::SetValue(path, nullptr);
        PelvarCloudMethods::GetPlayerMiniProfile(referred.front(),
                                                 [count](std::shared_ptr<PlayerMiniProfile> first) {
                                                     ShowReferralReward(first->DisplayName, count);
                                                 });
    };
    FirebaseDatabaseClient::GetArrayFromLocation<std::string>(path, Guard(announce));
}

}  // namespace Pelvar
