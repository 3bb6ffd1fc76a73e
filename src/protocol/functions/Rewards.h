#pragma once

/// The functions that grant rewards, each with its name under `FunctionsPath` and its form fields. The game
/// and the server both name them from here. Their refusals are `refusals::Rewards` and `refusals::Coupons`.
namespace protocol::functions {

/// A reward of coins: a match's bonus, a share, a doubled gift.
namespace ClaimReward {
constexpr const char* Name = "ClaimReward";
constexpr const char* RewardId = "rewardId";
/// The table of the match whose bonus is claimed; left out for other rewards.
constexpr const char* TierId = "tierId";
/// The rewards that it grants: the first two are the game data's rewards of those ids.
constexpr const char* WatchAd = "Watch_Ad";
constexpr const char* ShareGame = "Share_Game";
constexpr const char* DoubleCoins = "Double_Coins";
constexpr const char* MinimizeLosses = "Minimize_Losses";
constexpr const char* DoubleDailyGift = "Daily_Gift_Double";
}  // namespace ClaimReward

/// A reward of items: the daily gift, a one-time gift, an event's prize.
namespace ClaimRewardItems {
constexpr const char* Name = "ClaimRewardItems";
constexpr const char* RewardId = "rewardId";
/// Both may be left out, and the server reads neither.
constexpr const char* TierId = "tierId";
constexpr const char* SegmentId = "segmentId";
constexpr const char* DailyGift = "DailyGift";
}  // namespace ClaimRewardItems

namespace ClaimCoupon {
constexpr const char* Name = "ClaimCoupon";
/// As the player typed it: the server trims it and ignores its case.
constexpr const char* CouponId = "couponId";
}  // namespace ClaimCoupon

/// Names the player who invited the caller, and gives the caller VIP days.
namespace SetReferral {
constexpr const char* Name = "SetReferral_VIP";
/// The referrer, despite the name.
constexpr const char* ReferrerId = "referreeUserId";
/// The game data's reward that the referrer earns.
constexpr const char* RewardId = "VIP_Referral";
}  // namespace SetReferral

}  // namespace protocol::functions
