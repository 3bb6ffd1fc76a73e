#pragma once

/// The ids of what a player can be given or buy besides the game data's items. The game and the server both
/// name them from here.
namespace protocol::items {

/// Given by prizes, grants and bundles: an amount of coins, or days of VIP.
constexpr const char* Coins = "Coins";
constexpr const char* Vip = "VIP";
/// What the week's first wins beside the bundle.
constexpr const char* GoldenStriker = "Striker_Golden";

/// Item types of `BuyItem` that are not items of the inventory.
constexpr const char* PowderBottles = "PowderBottles";
constexpr const char* FriendsSlots = "FriendsSlots";
/// Followed by the new country's code.
constexpr const char* ChangeCountryPrefix = "ChangeCountry_";

}  // namespace protocol::items
