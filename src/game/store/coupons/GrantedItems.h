#pragma once

#include <vector>

#include "game/store/coupons/PVL_CouponsItem.h"
#include "records/FunctionReplies.h"

namespace Pelvar {

/// Puts the items of a coupon or a daily gift on the tiles, item k on tile k, and adds the items that are not
/// coins or VIP days to this device's inventory. A "VIP" item opens the VIP reveal for a player who was not
/// VIP when asking. Items beyond the last tile are granted but not shown. Gives the tiles shown.
std::vector<Ref<PVL_CouponsItem>> ShowGrantedItems(const std::vector<CouponItem>& items,
                                                   const std::vector<Ref<PVL_CouponsItem>>& tiles,
                                                   bool wasVip);

/// The amount of the last "Coins" item, or 0.
int GrantedCoins(const std::vector<CouponItem>& items);

/// Tile k slides up and fades in after k x 0.15 s.
void RevealTiles(const std::vector<Ref<PVL_CouponsItem>>& tiles);

}  // namespace Pelvar
