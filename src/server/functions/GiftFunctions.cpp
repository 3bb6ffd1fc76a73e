/*
 * Lets a player send another a coin gift and claim the gifts he was sent. SendGift checks the
 * receiver, then the list of those already given to today, and only then takes the coins, delivers
 * the gift, extends the list and raises the score.
 */
#include <algorithm>

#include "protocol/Refusals.h"
#include "protocol/functions/Gifts.h"
#include "protocol/tree/Nodes.h"
#include "server/functions/Function.h"
#include "server/players/Gifts.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;
using Pelvar::GiftInfo;

/// Whom a player gave a coin gift today, as the game reads it. The daily job empties it.
struct SentToday {
    // One id for each gift sent, so its size is also the count for the daily limit.
    std::vector<std::string> Value;

    JSON_FIELDS(Value)
};

Path SentTodayPath(const std::string& userId) {
    return Path(db::Daily) / db::GiftsSent / userId;
}

HttpResponse SendGift(Call& call) {
    const std::string& otherId = call.Form.Id(fn::SendGift::PlayerId);
    if (otherId == call.UserId) throw Refusal(status::BadRequest, "A gift is for another player.");
    Player& receiver = call.Receiver(otherId, refusals::SendGift::ReceiverUnavailable);
    if (receiver.IsBlockedEitherWay(call.Me()))
        throw Refusal(refusals::SendGift::NotAllowed, "This player cannot be given a gift.");
    const Path sentPath = SentTodayPath(call.UserId);
    auto sent = call.Store.Tree.Read<SentToday>(sentPath);
    if (std::ranges::count(sent.Value, otherId) != 0)
        throw Refusal(refusals::SendGift::AlreadySent, "This player was given a gift today already.");
    const Pelvar::GiftData& rules = call.Store.GameData().GiftData;
    // With a limit of 5, the fifth gift finds four ids and passes, and the sixth is refused.
    if (std::ssize(sent.Value) >= rules.DailyLimit)
        throw Refusal(refusals::SendGift::DailyLimit, "No more gifts can be sent today.");

    Player& me = call.Me();
    // Throws if the coins do not suffice, so it stands before the delivery and the list.
    me.Spend(rules.GiftAmount, "SendGift " + otherId, refusals::SendGift::TooFewCoins);
    Gifts::Deliver(call.Store, receiver, GiftInfo::Type::Item, "", call.UserId);
    sent.Value.push_back(otherId);
    call.Store.Tree.Write(sentPath, sent);
    Gifts::RaiseScore(call.Store, me, otherId, Pelvar::GiftData::CoinGiftScore);
    return {};
}

HttpResponse ClaimGift(Call& call) {
    // Looks for the gift under the caller, whose id comes from the token and not from the form.
    Gifts::Claim(call.Store, call.Me(), call.Form.Id(fn::ClaimGift::GiftId));
    return {};
}

}  // namespace

std::vector<Function> GiftFunctions() {
    return {{fn::SendGift::Name, SendGift}, {fn::ClaimGift::Name, ClaimGift}};
}

}  // namespace server
