/*
 * A gift is an entry in the receiver's stats: `Deliver` appends it, and `Claim` finds it by its
 * id, grants what it holds and erases it. What it holds is looked up in the catalogue when it is
 * claimed, not when it is sent. The receiver is changed in memory and not saved here, so the
 * caller must call `Save`. `RaiseScore` concerns the sender instead, and writes the score to the
 * tree at once.
 */
#include "server/players/Gifts.h"

#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/tree/Player.h"
#include "records/FindBy.h"
#include "server/accounts/Secrets.h"
#include "server/players/Friendships.h"

namespace server::Gifts {

namespace db = protocol::tree;
namespace {

namespace refusals = protocol::refusals;
using Pelvar::GiftInfo;
using Pelvar::PurchaseBase;

constexpr std::size_t GiftUidLength = 20;

void Grant(Store& store, Player& receiver, const GiftInfo& gift) {
    const Catalogue& data = store.GameData();
    const std::string reason = "ClaimGift " + gift.GiftUid;
    // A case that grants returns. A product that is not found leaves the switch for the refusal
    // below, and so does a number that is none of these types.
    switch (GiftInfo::Type(gift.GiftType)) {
        case GiftInfo::Type::Iap:
            if (const auto* pack =
                    Pelvar::FindBy(data.InAppPurchases, &PurchaseBase::ProductId, gift.GiftItemId))
                return GrantPack(receiver, *pack);
            break;
        case GiftInfo::Type::Vip:
            if (const auto* vip =
                    Pelvar::FindBy(data.VIPPurchases, &PurchaseBase::ProductId, gift.GiftItemId))
                return receiver.AddVipDays(vip->Amount);
            break;
        case GiftInfo::Type::SystemGift:
        // Both types pay the catalogue's one gift amount, whatever `GiftItemId` says. `Credit`
        // leaves the all-time coins as they are, so gifts do not lift a player on that board.
        case GiftInfo::Type::Item: return receiver.Credit(data.GiftData.GiftAmount, reason);
    }
    // Kept, so that the pack can still be granted once the catalogue sells it again.
    throw Refusal(refusals::ClaimGift::Withdrawn, "The catalogue no longer holds what this gift holds.");
}

}  // namespace

std::string Deliver(Store& store, Player& receiver, GiftInfo::Type type, std::string itemId,
                    std::string senderId) {
    GiftInfo gift{.GiftUid = RandomText(GiftUidLength),
                  .GiftType = int(type),
                  .GiftItemId = std::move(itemId),
                  .SenderId = std::move(senderId),
                  .TimeReceived = store.Now()};
    receiver.Stats.ReceivedGifts.push_back(gift);
    return gift.GiftUid;
}

void Claim(Store& store, Player& receiver, const std::string& giftUid) {
    auto& gifts = receiver.Stats.ReceivedGifts;
    const auto found = std::ranges::find(gifts, giftUid, &GiftInfo::GiftUid);
    if (found == gifts.end()) return;
    // Granted before it is erased: a refusal thrown here leaves the gift in the list, to be
    // claimed later.
    Grant(store, receiver, *found);
    gifts.erase(found);
}

void GrantPack(Player& receiver, const Pelvar::InAppPurchase& pack) {
    // The kind is compared in lower case, so "Coins" and "coin" both match. Coins use the
    // discounted amount, and name changes and friend places the plain `Amount`.
    const std::string kind = base::ToLower(pack.ItemId);
    if (kind == "coin" || kind == "coins") {
        receiver.Credit(pack.DiscountedAmount(), "IAPurchase " + pack.ProductId);
    } else if (kind == "change_name") {
        receiver.Stats.DisplayNameChanges += pack.Amount;
    } else if (kind == "friends_limit") {
        receiver.Stats.FriendsLimit += pack.Amount;
    } else if (kind == "remove_ads") {
        receiver.Stats.PurchasedFromStore = true;
    } else {
        throw Refusal(refusals::Payments::UnknownProduct, "This pack holds nothing that can be granted.");
    }
}

void RaiseScore(Store& store, Player& sender, const std::string& receiverId, int points) {
    // Only the sender's side rises, so two friends can hold different scores for each other.
    const Path friendship = sender.Paths.Friends() / receiverId;
    if (!store.Tree.Exists(friendship)) return;
    const int score = store.Tree.Read<int>(friendship / db::player::FriendshipScore) + points;
    store.Tree.Write(friendship / db::player::FriendshipScore, score);
    // The new score may change the best friend: one raised from 8 to 13 overtakes another at 10.
    Friendships::Recount(store, sender);
}

}  // namespace server::Gifts
