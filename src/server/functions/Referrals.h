#pragma once

#include <string>
#include <string_view>

#include "protocol/functions/Rewards.h"
#include "server/functions/Call.h"

/// A new player names the friend who invited him. The friend is paid only for a player who has finished
/// creating his account and played a match online, and can be named only so often a day.
namespace server::Referrals {

/// The game data's reward whose minimum the friend is paid.
constexpr std::string_view RewardId = protocol::functions::SetReferral::RewardId;

/// Whether the caller referred that player, or one who did, and so on: naming him would close a circle, in
/// which each would be paid for the other.
bool WouldCloseCircle(Call& call, const std::string& referrerId);
/// Names the caller's referrer, or refuses with `statusIfTooOften` one who has been named as often as
/// the game data allows today.
void Name(Call& call, const std::string& referrerId, int statusIfTooOften);
/// Pays the caller's referrer, if he is owed and the caller has finished creating his account. Call once the
/// caller has played a match.
void PayIfDue(Call& call);

}  // namespace server::Referrals
