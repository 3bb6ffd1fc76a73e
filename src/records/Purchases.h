#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "base/Json.h"
#include "protocol/Items.h"

// What is sold for real money.
namespace Pelvar {

struct PurchaseBase {
    enum class PurchaseType { Consumable, NonConsumable, Subscription };

    std::string ProductId;
    float Price = 0;
    PurchaseType Type = PurchaseType::Consumable;
    bool Active = false;
    int Amount = 1;
    std::string ItemId = protocol::items::Coins;
    int Order = 0;

    JSON_FIELDS(ProductId, Price, Type, Active, Amount, ItemId, Order)
};

struct InAppPurchase : PurchaseBase {
    bool Shine = false;
    std::string BadgeColor;
    /// 1 is none; 0.75 gives a quarter more.
    float Discount = 1;

    bool HasDiscount() const { return std::abs(Discount - 1) >= 0.01f; }
    int DiscountedAmount() const {
        return static_cast<int>(std::ceil((2 - Discount) * static_cast<float>(Amount)));
    }

    JSON_FIELDS_AFTER(PurchaseBase, Shine, BadgeColor, Discount)
};

struct VIPPurchase : PurchaseBase {
    std::string Color;
    /// A percentage.
    int Discount = 0;

    bool HasDiscount() const { return Discount > 0; }

    JSON_FIELDS_AFTER(PurchaseBase, Color, Discount)
};

struct Offer {
    /// What the offer gives to one segment of players.
    struct OfferAmount {
        std::string Segment;
        /// In days.
        int VIPAmount = 0;
        /// In coins.
        int Amount = 0;
        /// How many times its price the offer is worth.
        int Value = 0;

        JSON_FIELDS(Segment, VIPAmount, Amount, Value)
    };

    std::string Color1;
    std::string Color2;
    std::string BG;
    std::string ProductId;
    int Price = 0;
    std::vector<OfferAmount> Amount;

    JSON_FIELDS(Color1, Color2, BG, ProductId, Price, Amount)
};

}  // namespace Pelvar
