#pragma once

#include <string>
#include <string_view>

#include "game/foundation/Prelude.h"
#include "protocol/functions/Rewards.h"

// The coins for watching a rewarded video, as the home screen and the out-of-coins popup give them.
namespace Pelvar::AdReward {

/// The player may watch one more and one is loaded.
bool CanWatch();
/// The most that one video, or another reward of the game data, pays.
int MostCoins(std::string_view rewardId = protocol::functions::ClaimReward::WatchAd);
/// "You have received ... coins", for the notice popup.
std::string CoinsMessage(int coins);
/// Plays the video; watched to the end, claims the reward and tells the outcome in the notice popup.
void Watch();
void ShowOutcome(std::string_view titleKey, std::string message);

}  // namespace Pelvar::AdReward
