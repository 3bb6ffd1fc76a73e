/*
 * Answers claims for coins, gift items, coupons and referrals. ClaimReward and ClaimRewardItems
 * each pass the reward's id to a function that picks the rule for it, checks the claim and marks
 * it as used; the handler then credits the result and reports it. Coin rewards end in Award with a
 * number, gifts and coupons in Grant with a list. Repeats are stopped by state kept with the
 * player, such as counters, times and ClaimOnce keys, or by a flag on the match entry.
 */
#include <fmt/format.h>

#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/Settings.h"
#include "protocol/functions/Rewards.h"
#include "records/FindBy.h"
#include "records/MatchBonus.h"
#include "server/accounts/Secrets.h"
#include "server/functions/Coupon.h"
#include "server/functions/Entry.h"
#include "server/functions/Function.h"
#include "server/functions/Referrals.h"
#include "server/players/Boards.h"

namespace server {
namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

constexpr int AdsInARow = 2;
constexpr int HoursToKeepGiftRun = 48;

// Callers often pass an expression that makes the claim while it is evaluated, such as ClaimOnce,
// so a call may change state as well as test it.
void RequireUnclaimed(bool unclaimed) {
    if (!unclaimed) throw Refusal(refusals::Rewards::AlreadyClaimed, "This reward cannot be claimed now.");
}

int DrawAmount(Call& call, std::string_view rewardId) {
    const Pelvar::RewardData* reward = call.Store.GameData().FindRewardWithId(rewardId);
    if (!reward) throw Refusal(refusals::Rewards::Unearned, "There is no such reward.");
    return RandomInteger(reward->Minimum, reward->Maximum);
}

int ClaimAd(Call& call) {
    Pelvar::ProfileStats& stats = call.Me().Stats;
    RequireUnclaimed(stats.CanWatchAd(call.Store.Now()));
    // Runs 1, 2, 1, 2 without a separate reset: from 0 it gives 1, from 1 it gives 2, and from 2
    // it gives 2 % 2 + 1 = 1.
    stats.AdsWatched = stats.AdsWatched % AdsInARow + 1;
    stats.LastAdTime = call.Store.Now();
    return DrawAmount(call, fn::ClaimReward::WatchAd);
}

int ClaimShare(Call& call) {
    RequireUnclaimed(call.Me().Stats.CanGetMoreShareRewards());
    ++call.Me().Stats.TimesShared;
    return DrawAmount(call, fn::ClaimReward::ShareGame);
}

int ClaimMatchBonus(Call& call, Entry::Outcome outcome) {
    auto entry = Entry::Load(call);
    // An open match is settled as lost before the outcomes are compared, so it can earn the bonus
    // for a loss but not the one for a win.
    if (entry) entry->CloseAsLossIfOpen(call);
    if (!entry || entry->TierId != call.Form.Id(fn::ClaimReward::TierId) || entry->Result != outcome) {
        throw Refusal(refusals::Rewards::Unearned, "The last match does not earn this reward.");
    }
    // The exchange sets the flag and yields its former value, so the first claim passes and the
    // next is refused. Saving the entry afterwards is what makes the flag last.
    RequireUnclaimed(!std::exchange(entry->BonusClaimed, true));
    entry->Save(call);
    // The stakes of the match, not of today's game data.
    return outcome == Entry::Outcome::Won ? Pelvar::DoubleCoinsBonus(entry->Reward)
                                          : Pelvar::MinimizeLossesBonus(entry->Price);
}

int ClaimDoubledGift(Call& call) {
    const Pelvar::ProfileStats& stats = call.Me().Stats;
    const auto& gifts = call.Store.GameData().DailyGifts;
    // GiftProgress is the number of the last daily gift, counted from 1. The upper bound protects
    // the index below when the game data now lists fewer gifts than the player has reached.
    if (stats.GiftProgress < 1 || stats.GiftProgress > std::ssize(gifts))
        throw Refusal(refusals::Rewards::Unearned, "There is no gift to double.");
    // The time of the last gift is part of the key, so one gift can be doubled once, and the next
    // gift, with its own time, opens a new claim.
    RequireUnclaimed(call.Me().ClaimOnce(fmt::format("doubled gift {}", stats.LastGiftTime.value)));
    // Only the coins of the gift are paid again; a gift without coins gives 0, and the claim is
    // used up all the same.
    const Prize* coins = Pelvar::FindBy(gifts[stats.GiftProgress - 1].Items, &Prize::Id, Prize::Coins);
    return coins ? coins->Amount : 0;
}

int ClaimAmount(Call& call, const std::string& rewardId) {
    if (rewardId == fn::ClaimReward::WatchAd) return ClaimAd(call);
    if (rewardId == fn::ClaimReward::ShareGame) return ClaimShare(call);
    if (rewardId == fn::ClaimReward::DoubleCoins) return ClaimMatchBonus(call, Entry::Outcome::Won);
    if (rewardId == fn::ClaimReward::MinimizeLosses) return ClaimMatchBonus(call, Entry::Outcome::Lost);
    if (rewardId == fn::ClaimReward::DoubleDailyGift) return ClaimDoubledGift(call);
    // Without this case the id would fall through to the one-time gifts below, and a player could
    // claim the referrer's reward without referring anybody.
    if (rewardId == Referrals::RewardId)
        throw Refusal(refusals::Rewards::Unearned, "This reward comes with a referral.");
    // Any other reward in the game data is a one-time gift.
    RequireUnclaimed(call.Me().ClaimOnce("reward " + rewardId));
    return DrawAmount(call, rewardId);
}

HttpResponse ClaimReward(Call& call) {
    const std::string& rewardId = call.Form.Id(fn::ClaimReward::RewardId);
    const int amount = ClaimAmount(call, rewardId);
    call.Me().Award(amount, "ClaimReward " + rewardId);
    return HttpResponse::Json(base::JsonValue().Set("RewardValue", amount));
}

/// From the published configuration, never from the segment that the game names.
std::int64_t GiftInterval(Store& store) {
    // A setting that cannot be parsed becomes an empty value, and the default below then makes the
    // interval one day.
    const auto setting = base::JsonValue::Parse(store.Configuration()[protocol::settings::DailyGiftDuration])
                             .value_or(base::JsonValue());
    return setting.Get("TimeStamp", JDateTime{Pelvar::MillisecondsPerDay}).value;
}

const Catalogue::Gift& ClaimDailyGift(Call& call) {
    const auto& gifts = call.Store.GameData().DailyGifts;
    if (gifts.empty()) throw Refusal(refusals::Rewards::Unearned, "There are no daily gifts.");
    Pelvar::ProfileStats& stats = call.Me().Stats;
    const JDateTime now = call.Store.Now();
    RequireUnclaimed(now >= stats.LastGiftTime.AddMilliseconds(GiftInterval(call.Store)));
    // With an interval of one day and seven gifts, a player at gift 3 gets gift 4 after 30 hours
    // but gift 1 after 50. After gift 7 the run starts again at 1, however soon the claim comes.
    // This must be worked out before LastGiftTime is overwritten.
    const bool runGoesOn =
        now <= stats.LastGiftTime.AddHours(HoursToKeepGiftRun) && stats.GiftProgress < std::ssize(gifts);
    stats.GiftProgress = runGoesOn ? stats.GiftProgress + 1 : 1;
    stats.LastGiftTime = now;
    return gifts[stats.GiftProgress - 1];
}

const Catalogue::Gift& ClaimOneTimeGift(Call& call, const std::string& rewardId) {
    const auto* gift = Pelvar::FindBy(call.Store.GameData().OneTimeGifts, &Catalogue::Gift::Id, rewardId);
    if (!gift) throw Refusal(refusals::Rewards::Unearned, "There is no such reward.");
    // The prefix keeps these claims apart from the "reward " and "coupon " ones, so equal ids of
    // different kinds do not use up each other.
    RequireUnclaimed(call.Me().ClaimOnce("gift " + rewardId));
    return *gift;
}

const Pelvar::Events* EventOfGift(Call& call, const std::string& rewardId) {
    for (const Pelvar::Events& event : call.Store.GameData().Events) {
        // Events without a leaderboard have no places to reward, so an id of theirs is left to the
        // one-time gifts.
        if (event.UseLeaderboard && event.GiftId() == rewardId) return &event;
    }
    return nullptr;
}

/// Only the first places of an event that has ended, each once.
std::vector<Prize> ClaimEventGift(Call& call, const Pelvar::Events& event) {
    if (call.Store.Now() < event.EndDate)
        throw Refusal(refusals::Rewards::Unearned, "The event has not ended.");
    const auto place = Boards(call.Store).PlaceOf(event.EventId, call.UserId, Pelvar::Events::PrizePlaces);
    if (!place) throw Refusal(refusals::Rewards::Unearned, "Only the event's first places win a prize.");
    RequireUnclaimed(call.Me().ClaimOnce("gift " + event.GiftId()));
    std::vector<Prize> prizes;
    // Places count from 0, as they index the prizes. With two prize lists, places 0 and 1 get
    // items, while place 2 gets an empty list and its claim is still spent.
    if (*place < std::ssize(event.Prizes)) {
        for (const Pelvar::CouponItem& item : event.Prizes[static_cast<std::size_t>(*place)])
            prizes.push_back({item.Id, item.Amount});
    }
    return prizes;
}

std::vector<Prize> ClaimGiftItems(Call& call, const std::string& rewardId) {
    if (rewardId == fn::ClaimRewardItems::DailyGift) return ClaimDailyGift(call).Items;
    if (const Pelvar::Events* event = EventOfGift(call, rewardId)) return ClaimEventGift(call, *event);
    return ClaimOneTimeGift(call, rewardId).Items;
}

HttpResponse ClaimRewardItems(Call& call) {
    const std::string& rewardId = call.Form.Id(fn::ClaimRewardItems::RewardId);
    const std::vector<Prize> items = ClaimGiftItems(call, rewardId);
    call.Me().Grant(items, "ClaimRewardItems " + rewardId);
    return HttpResponse::Json(base::JsonValue().Set("Items", items));
}

HttpResponse ClaimCoupon(Call& call) {
    // The trimmed, lower-case code serves both the lookup and the claim key, so " ABC " and "abc"
    // are one coupon and cannot be claimed separately.
    const std::string code = base::ToLower(base::Trim(call.Form.Text(fn::ClaimCoupon::CouponId)));
    const auto stored =
        call.Store.Sql.QueryText("SELECT coupon FROM coupons WHERE code = :code", {{":code", code}});
    if (!stored) throw Refusal(refusals::Coupons::UnknownCoupon, "There is no such coupon.");
    const Coupon coupon = base::FromJson<Coupon>(*stored).value();
    if (!call.Me().ClaimOnce("coupon " + code))
        throw Refusal(refusals::Coupons::AlreadyClaimed, "The coupon has been claimed.");
    // The period includes its start and excludes its end.
    if (call.Store.Now() < coupon.DateStart || call.Store.Now() >= coupon.DateEnd) {
        throw Refusal(refusals::Coupons::Inactive, "The coupon is not active.");
    }
    call.Me().Grant(coupon.Items, "ClaimCoupon " + code);
    return HttpResponse::Json(coupon);
}

HttpResponse SetReferral(Call& call) {
    const std::string& referrerId = call.Form.Id(fn::SetReferral::ReferrerId);
    if (referrerId == call.UserId || !Player::Exists(call.Store, referrerId)) {
        throw Refusal(refusals::Rewards::Unearned, "The referrer must be another player.");
    }
    if (Referrals::WouldCloseCircle(call, referrerId))
        throw Refusal(refusals::Rewards::Unearned, "The referrer was referred by this player.");
    Player& me = call.Me();
    RequireUnclaimed(me.ClaimOnce("referral"));
    me.SetProfileField("ReferreeUserId", referrerId);
    const int days = call.Store.GameData().ReferralVipDays;
    me.AddVipDays(days);
    // Stores the referral as unpaid; the new player has his VIP days at once, but the referrer's
    // reward waits for PayIfDue.
    Referrals::Name(call, referrerId, refusals::Rewards::AlreadyClaimed);
    return HttpResponse::Json(base::JsonValue().Set("RewardType", "vip").Set("Amount", days));
}

}  // namespace

std::vector<Function> RewardFunctions() {
    return {{fn::ClaimReward::Name, ClaimReward},
            {fn::ClaimRewardItems::Name, ClaimRewardItems},
            {fn::ClaimCoupon::Name, ClaimCoupon},
            {fn::SetReferral::Name, SetReferral}};
}

}  // namespace server
