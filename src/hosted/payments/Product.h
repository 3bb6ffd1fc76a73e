#pragma once

#include <string>

namespace hosted {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// One product of the app store, and in a purchase also the transaction that bought it.
struct Product {
    std::string Id;
    ProductType Type = ProductType::Consumable;
    /// False when the store does not sell it.
    bool AvailableToPurchase = false;
    /// In the player's currency, as the store charges it.
    double LocalizedPrice = 0;
    /// An ISO 4217 code.
    std::string IsoCurrencyCode;

    /// Set in a purchase only.
    std::string TransactionId;
    /// What the game attached when it started the purchase, given back with it, also at a later start.
    std::string Payload;
    /// The player who is to receive the purchase as a gift, told to the payment provider; empty for the
    /// payer.
    std::string ReceiverId;
};

}  // namespace hosted
