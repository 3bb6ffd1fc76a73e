/*
 * Keeps referrals as rows of one table: WouldCloseCircle walks the chain of referrers, Name adds
 * an unpaid row, and PayIfDue marks the row paid and rewards the referrer. A caller asks about the
 * circle before naming, since the walk relies on no circle being stored. Payment comes in a later
 * call, which learns the referrer from the row, and the paid flag keeps it from happening twice.
 */
#include "server/functions/Referrals.h"

#include <optional>

#include "protocol/Push.h"
#include "protocol/tree/Nodes.h"

namespace server::Referrals {

namespace db = protocol::tree;
namespace {

void Reward(Call& call, Player& referrer) {
    // The game announces the minimum.
    if (const auto* reward = call.Store.GameData().FindRewardWithId(RewardId))
        referrer.Award(reward->Minimum, "Referral " + call.UserId);

    const Path unseen = Path(db::ReferredUsers) / referrer.Id / "Value";
    call.Store.Tree.Write(unseen / std::to_string(call.Store.Tree.Keys(unseen).size()), call.UserId);
    const std::string name = call.Me().Profile().DisplayName;
    referrer.Notify(
        "Notice-Referral-Joined", name,
        {{protocol::push::Type, protocol::push::Referral}, {protocol::push::OtherUserId, call.UserId}});
}

}  // namespace

bool WouldCloseCircle(Call& call, const std::string& referrerId) {
    // Each player names one referrer, and no circle was let in, so the chain ends; the bound is a guard.
    constexpr int LongestChain = 10'000;
    std::optional<std::string> next = referrerId;
    for (int step = 0; next && step < LongestChain; ++step) {
        if (*next == call.UserId) return true;
        next =
            call.Store.Sql.QueryText("SELECT referrer FROM referrals WHERE user = :user", {{":user", *next}});
    }
    // A value is left only if the bound stopped the walk, and so long a chain is treated as a
    // circle; a chain that ended gives false.
    return next.has_value();
}

void Name(Call& call, const std::string& referrerId, int statusIfTooOften) {
    const JDateTime now = call.Store.Now();
    // Rounds down to a whole day, so the count starts anew at a fixed hour and not 24 hours after
    // the first naming: 200,000,000 becomes 172,800,000.
    const std::int64_t dayBegan = now.value - now.value % Pelvar::MillisecondsPerDay;
    const auto today =
        call.Store.Sql
            .QueryInteger("SELECT count(*) FROM referrals WHERE referrer = :referrer AND time >= :day",
                          {{":referrer", referrerId}, {":day", dayBegan}})
            .value_or(0);
    if (today >= call.Store.GameData().ReferralsPerDay)
        throw Refusal(statusIfTooOften, "This player has been named as a referrer too often today.");
    call.Store.Sql.Execute("INSERT INTO referrals VALUES (:user, :referrer, :time, FALSE)",
                           {{":user", call.UserId}, {":referrer", referrerId}, {":time", now.value}});
}

void PayIfDue(Call& call) {
    const auto referrerId = call.Store.Sql.QueryText(
        "SELECT referrer FROM referrals WHERE user = :user AND NOT paid", {{":user", call.UserId}});
    if (!referrerId || !call.Me().Stats.FinishedCreatingAccount) return;
    // Marked before the referrer is looked up, so a referral whose referrer no longer exists is
    // settled as well.
    call.Store.Sql.Execute("UPDATE referrals SET paid = TRUE WHERE user = :user", {{":user", call.UserId}});
    if (Player::Exists(call.Store, *referrerId)) Reward(call, call.Other(*referrerId));
}

}  // namespace server::Referrals
