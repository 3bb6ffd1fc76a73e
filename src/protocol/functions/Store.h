#pragma once

/// The functions of the store and its payments, each with its name under `FunctionsPath` and its form
/// fields. The game and the server both name them from here. Their refusals are `refusals::Store` and
/// `refusals::Payments`.
namespace protocol::functions {

/// Buys or rents an item with coins.
namespace BuyItem {
constexpr const char* Name = "BuyItem";
/// The kind of item, or "ChangeCountry_" followed by the new country.
constexpr const char* ItemType = "itemType";
constexpr const char* ItemId = "itemId";
/// The player who receives it; left out for the buyer himself.
constexpr const char* OtherId = "otherId";
}  // namespace BuyItem

/// Renews ended rentals together.
namespace RenewItems {
constexpr const char* Name = "RenewItems";
/// A JSON array of item ids.
constexpr const char* ItemIds = "itemIds";
}  // namespace RenewItems

/// Both answer the player's inventory, with the default items added.
namespace GetUserInventory {
constexpr const char* Name = "GetUserInventory";
}  // namespace GetUserInventory
namespace UpdateDefaultItems {
constexpr const char* Name = "UpdateDefaultItems";
}  // namespace UpdateDefaultItems

/// The fields of both purchases: the product and the payment that bought it.
namespace Purchase {
constexpr const char* ProductId = "productId";
/// A JSON record whose `TransactionId` is the payment's.
constexpr const char* PurchaseInfo = "purchaseInfo";
}  // namespace Purchase

/// Credits a pack or VIP days that were paid for.
namespace IAPurchase {
constexpr const char* Name = "IAPurchase";
/// The player who receives it as a gift; left out for the buyer himself.
constexpr const char* OtherId = "otherId";
}  // namespace IAPurchase

/// Credits a special offer that was paid for.
namespace OfferPurchase {
constexpr const char* Name = "OfferPurchase";
/// The segment, "_" and the offer's id.
constexpr const char* SegmentId = "segmentId";
}  // namespace OfferPurchase

}  // namespace protocol::functions
