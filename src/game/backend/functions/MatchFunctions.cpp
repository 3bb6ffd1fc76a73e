/*
 * Reports the course of a match and the claiming of rewards to the server. Each function describes
 * its request as a `CloudCall`, and the choice of key follows from how it is repeated. Entering,
 * winning and using powder keep their key until the server answers, so that a retry is not counted
 * twice. Losing and claiming take a new key for every call. Where the reply carries data, it must
 * parse into its record before `onComplete` runs.
 */
#include <fmt/format.h>

#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/MatchRoom.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Match.h"
#include "protocol/functions/Rewards.h"

namespace Pelvar {

namespace {

namespace fn = protocol::functions;

bool IsFreeVipMatch() {
    // The order of the tests matters: there may be no match in hand, and the room is asked for
    // only after it is known to exist.
    const auto game = MatchInHand::Instance();
    return game && game->GameMode == MatchInHand::OnlineGameMode::VIP && MatchRoom::Exists() &&
           MatchRoom::Current().FriendType() == OnlineFriendType::Free;
}

}  // namespace

void PelvarCloudMethods::EnterGame(const PVL_Tier& tier, VoidCallback onComplete, IntegerCallback onFailed) {
    namespace form = fn::EnterGame;
    // The key hangs on tier and price, so trying the same tier again after a lost connection
    // repeats the first entry. Only the listed lack of coins reaches `onFailed` as the server's
    // code; other failures arrive as `Failed`.
    CloudCall{.Name = form::Name,
              .Fields = {{form::TierId, tier.Id}, {form::Price, std::to_string(tier.Price)}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .Reason = "entered_game",
              .SuccessLine = "successfully entered game",
              .Answers = {{protocol::refusals::EnterGame::TooFewCoins, "Failed ({0}). No money."}},
              .OnFailed = CloudCall::WithKnownCode(onFailed)}
        .Send(onComplete);
}

void PelvarCloudMethods::WinGame(const PVL_Tier& tier, int totalPucks, int maxPucksPerTurn,
                                 float matchDuration, bool endedPrematurely, EndGameResult onComplete,
                                 IntegerCallback onFailed) {
    namespace form = fn::WinGame;
    // All five figures are part of what identifies the action, so a retry must pass the same ones
    // to repeat its key. The duration is written with seven significant digits, 93.456789 as
    // "93.45679". No refusals are listed, so `onFailed` always gets `Failed`.
    CloudCall{.Name = form::Name,
              .Fields = {{form::TierId, tier.Id},
                         {form::TotalPucks, std::to_string(totalPucks)},
                         {form::MostPucksInATurn, std::to_string(maxPucksPerTurn)},
                         {form::MatchDuration, fmt::format("{:.7g}", matchDuration)},
                         {form::EndedPrematurely, endedPrematurely ? "1" : "0"}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .Event = "Won_Game",
              .Reason = "won_game",
              .SuccessLine = "successfully won game",
              .OnFailed = CloudCall::WithKnownCode(onFailed)}
        .SendFor<EndGameResponse>([=](const auto& reply) { Call(onComplete, reply.NewPlayerStats, tier); });
}

void PelvarCloudMethods::LoseGame(const std::optional<std::string>& nemesisId) {
    // A loss is reported only when there is a nemesis to name, and not for a free VIP match. The
    // caller gets no word of the outcome.
    if (!nemesisId || IsFreeVipMatch()) return;
    CloudCall{.Name = fn::LoseGame::Name,
              .Fields = {{fn::LoseGame::NemesisId, *nemesisId}},
              .Keyed = CloudCall::Key::EachCall,
              .Event = "Lost_Game",
              .SuccessLine = "successfully lost game"}
        .Send({});
}

void PelvarCloudMethods::UsePowder(int uses, VoidCallback onComplete, VoidCallback onFailed) {
    // Until an answer comes, a call with the same number of uses counts as a retry; after it, the
    // same number is a new use.
    CloudCall{.Name = fn::UsePowder::Name,
              .Fields = {{fn::UsePowder::Uses, std::to_string(uses)}},
              .Keyed = CloudCall::Key::UntilAnswered,
              .SuccessLine = "successfully used powder",
              .OnFailed = CloudCall::Bare(onFailed)}
        .Send(onComplete);
}

void PelvarCloudMethods::ClaimReward(const std::string& rewardId, const std::string& tierId,
                                     ClaimRewardResult onComplete, IntegerCallback onFailed) {
    namespace form = fn::ClaimReward;
    // An empty `tierId` is left out of the form. The reward's id also goes into the analytics
    // reason: "daily" would give "claimed_reward_daily".
    CloudCall{.Name = form::Name,
              .Fields = {{form::RewardId, rewardId}},
              .OptionalFields = {{form::TierId, tierId}},
              .Keyed = CloudCall::Key::EachCall,
              .Reason = "claimed_reward_" + rewardId,
              .SuccessLine = "Successfully rewarded coins",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor<ClaimRewardResponse>([=](const auto& reply) { Call(onComplete, reply.RewardValue); });
}

void PelvarCloudMethods::ClaimRewardItems(const std::string& rewardId, const std::string& tierId,
                                          const std::string& segmentId, DailyGiftResult onComplete,
                                          IntegerCallback onFailed) {
    namespace form = fn::ClaimRewardItems;
    // The log's name differs from the function's here, so `Function` is set and the address is
    // built from it.
    CloudCall{.Name = "ClaimDailyGift",
              .Function = form::Name,
              .Fields = {{form::RewardId, rewardId}},
              .OptionalFields = {{form::TierId, tierId}, {form::SegmentId, segmentId}},
              .Keyed = CloudCall::Key::EachCall,
              .Reason = "claimed_reward_items",
              .SuccessLine = "Successfully rewarded coins",
              .OnFailed = CloudCall::WithCode(onFailed)}
        .SendFor<DailyGiftInfo>(onComplete);
}

}  // namespace Pelvar
