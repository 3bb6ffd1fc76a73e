/*
 * Answers the store's calls: buying an item, renewing ended rentals and reporting the inventory. A
 * purchase picks its branch by the kind named in the form, and each branch checks the offer and
 * takes the caller's coins before it changes anything for the receiver, who may be another player.
 * Renewal concerns the caller alone and takes one discounted payment for the whole list. Failed
 * checks leave by a thrown Refusal, so the handlers return only successful answers.
 */
#include <algorithm>

#include "protocol/Items.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Store.h"
#include "protocol/tree/Player.h"
#include "records/FindBy.h"
#include "server/functions/Function.h"

namespace server {
namespace {

using Pelvar::Item;
using ItemType = Pelvar::Stats::Type;

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

constexpr std::string_view CountryPrefix = protocol::items::ChangeCountryPrefix;

/// Refuses an item that is missing, not on offer, or not for this player.
template <class T>
const T& OnOffer(const T* item, const Player& buyer) {
    if (!item || !item->Active) throw Refusal(refusals::Store::NotOnOffer, "This item is not on offer.");
    if (item->IsVip && !buyer.IsVip())
        throw Refusal(refusals::Store::VipOnly, "This item is for VIP players.");
    return *item;
}

// The checks and the payment both fall on the caller, even when the item goes to someone else, so
// a VIP player can buy a VIP item for one who is not.
template <class T>
const T& Charge(Call& call, const T* found) {
    const T& item = OnOffer(found, call.Me());
    call.Me().Spend(std::int64_t(item.Price), "BuyItem " + item.Id, refusals::Store::TooFewCoins);
    return item;
}

/// From a kind's name followed by "s".
ItemType RentedType(const std::string& name) {
    // Only the kinds listed here can be rented, and the match is exact: if NameOf gives "Puck",
    // then "Pucks" is found and "Puck" is refused.
    for (const ItemType type : {ItemType::Character, ItemType::Striker, ItemType::Puck, ItemType::Gift,
                                ItemType::Frame, ItemType::Bubble, ItemType::FontColor}) {
        if (name == std::string(Pelvar::Stats::NameOf(type)) + "s") return type;
    }
    throw Refusal(refusals::Store::UnknownType, "There is no such kind of item.");
}

// An item held for a limited time may be bought again; a permanent one is refused before any coins
// are taken.
Pelvar::InventoryItem Rent(Call& call, Player& receiver, ItemType type, const std::string& itemId) {
    if (const auto* owned = receiver.Inventory().GetItem(itemId); owned && owned->IsPermenant()) {
        throw Refusal(refusals::Store::NotOnOffer, "This item is already owned for good.");
    }
    // Charge is an argument here, so it runs before AddItem, and a refused payment adds nothing.
    receiver.AddItem(itemId, Charge(call, call.Store.GameData().Items.FindItemWithId(itemId, type)).Duration);
    return *receiver.Inventory().GetItem(itemId);
}

// The country is checked before the charge, so a malformed one such as "FI" or "fin" costs
// nothing.
void ChangeCountry(Call& call, const std::string& country, const std::string& itemId) {
    if (country.size() != 2 || !std::ranges::all_of(country, [](char c) { return c >= 'a' && c <= 'z'; })) {
        throw Refusal(refusals::Store::UnknownType, "A country is two lower-case letters.");
    }
    Charge(call, Pelvar::FindBy(call.Store.GameData().Items.ChangeCountry, &Item::Id, itemId));
    call.Me().SetProfileField(protocol::tree::player::CountryCode, country);
}

HttpResponse BuyItem(Call& call) {
    const Pelvar::ItemData& items = call.Store.GameData().Items;
    const std::string& type = call.Form.Text(fn::BuyItem::ItemType);
    const std::string& itemId = call.Form.Text(fn::BuyItem::ItemId);
    const std::string& otherId = call.Form.OptionalId(fn::BuyItem::OtherId);
    Player& receiver = otherId.empty() || otherId == call.UserId
                           ? call.Me()
                           : call.Receiver(otherId, refusals::Store::ReceiverUnavailable);
    if (receiver.IsBlockedEitherWay(call.Me()))
        throw Refusal(refusals::Store::NotAllowed, "Nothing can be bought for this player.");

    // Stands as the answer for the kinds that are not rented; only the last branch replaces it.
    Pelvar::InventoryItem bought{itemId, Pelvar::InventoryItem::Never};
    if (type == protocol::items::PowderBottles) {
        receiver.Stats.PowderUses +=
            Charge(call, Pelvar::FindBy(items.PowderBottles, &Item::Id, itemId)).UseCount;
    } else if (type == protocol::items::FriendsSlots) {
        // The price grows with the places the receiver has; it is the one the popup shows.
        const auto& slots = OnOffer(Pelvar::FindBy(items.FriendsSlots, &Item::Id, itemId), call.Me());
        // Must come before the limit is raised, or this purchase would be priced at the limit that
        // it creates.
        call.Me().Spend(slots.PriceAt(receiver.Stats.FriendsLimit), "BuyItem " + slots.Id,
                        refusals::Store::TooFewCoins);
        receiver.Stats.FriendsLimit += slots.FriendsCount;
    } else if (type.starts_with(CountryPrefix)) {
        ChangeCountry(call, type.substr(CountryPrefix.size()), itemId);
    } else {
        bought = Rent(call, receiver, RentedType(type), itemId);
    }
    return HttpResponse::Json(
        base::JsonValue().Set("NewPlayerStats", call.Me().Stats).Set("NewItem", bought));
}

HttpResponse RenewItems(Call& call) {
    const auto itemIds = base::FromJson<std::vector<std::string>>(call.Form.Text(fn::RenewItems::ItemIds));
    if (!itemIds || itemIds->empty())
        throw Refusal(status::BadRequest, "The field \"itemIds\" must be a JSON array of ids.");
    const Catalogue& data = call.Store.GameData();
    Player& me = call.Me();
    // Summed in 64 bits and bounded below, so that the cast to int loses nothing: two prices of
    // 600,000,000 make 1,200,000,000, which is over 1,073,741,823 and refused.
    std::int64_t sum = 0;
    for (const std::string& id : *itemIds) {
        if (std::ranges::count(me.Inventory().ExpiredItems, id) == 0)
            throw Refusal(refusals::Store::NotOnOffer, "Only an ended rental can be renewed.");
        const Item& item = OnOffer(data.Items.FindItemWithId(id), me);
        // Items are added before the payment, so a later refusal, for another id or for too few
        // coins, relies on the call's transaction being undone.
        me.AddItem(id, item.Duration);
        sum += std::int64_t(item.Price);
    }
    if (sum > std::numeric_limits<int>::max() / 2)
        throw Refusal(refusals::Store::NotOnOffer, "These items cannot be renewed together.");
    me.Spend(data.DiscountedRenewalPrice(int(sum)), fn::RenewItems::Name, refusals::Store::TooFewCoins);
    return HttpResponse::Json(me.ReportedInventory());
}

// The default items are added before the report, so one handler serves both names that the table
// below gives it.
HttpResponse GetInventory(Call& call) {
    call.Me().AddDefaultItems();
    return HttpResponse::Json(call.Me().ReportedInventory());
}

}  // namespace

std::vector<Function> StoreFunctions() {
    return {{fn::BuyItem::Name, BuyItem},
            {fn::RenewItems::Name, RenewItems},
            {fn::GetUserInventory::Name, GetInventory},
            {fn::UpdateDefaultItems::Name, GetInventory}};
}

}  // namespace server
