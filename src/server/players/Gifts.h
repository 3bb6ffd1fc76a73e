#pragma once

#include <string>

#include "records/Purchases.h"
#include "server/players/Player.h"

/// Gifts that wait in a player's `ReceivedGifts` until claimed. Call these inside `Store::Transact`.
namespace server::Gifts {

/// Appends a gift for `receiver`, and gives its id.
std::string Deliver(Store& store, Player& receiver, Pelvar::GiftInfo::Type type, std::string itemId,
                    std::string senderId);
/// Grants the gift and removes it. A gift that is not there (claimed already) grants nothing.
void Claim(Store& store, Player& receiver, const std::string& giftUid);
/// What a pack of coins, name changes, friend places or no advertisements holds.
void GrantPack(Player& receiver, const Pelvar::InAppPurchase& pack);
/// Raises the sender's friendship score with a friend who was given something; nothing for another player.
void RaiseScore(Store& store, Player& sender, const std::string& receiverId, int points);

}  // namespace server::Gifts
