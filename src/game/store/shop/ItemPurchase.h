#pragma once

#include <functional>
#include <string>

#include "records/ItemData.h"
#include "records/PlayerInventory.h"
#include "records/Stats.h"

// Buying items and powder with coins, as every way into the store does it: the coin test on the device, the
// connectivity check, the loading panel, the server's answer and its refusals.
namespace Pelvar::ItemPurchase {

using BoughtCallback = std::function<void(const InventoryItem&)>;

/// False, after the out-of-coins message, when the device already knows that the coins do not reach.
bool CanAfford(float price);
/// The same for a bottle of powder.
bool CanAffordBottle(float price);
/// `kind` as the server names it, such as "Strikers" or "PowderBottles". `onBought` runs after the loading
/// panel has gone and the entry, if any, is in the inventory; guard it.
void Buy(const std::string& itemId, const std::string& kind, BoughtCallback onBought);
/// Unless the device knows that the coins do not reach (false, after the out-of-coins message), asks
/// whether to rent or buy the item for `price`, and on yes buys it as `Buy` does.
bool OfferRent(float price, const Stats& look, Stats::Type type, bool permanent, BoughtCallback onBought);
/// The analytics of a purchase; a first rental of an item is also logged once for the device.
void LogBought(const std::string& itemId, bool isItem);
/// Buys a bottle of powder, and tells the player how many uses it gave.
void BuyPowder(const PowderBottleItem& bottle);

}  // namespace Pelvar::ItemPurchase
