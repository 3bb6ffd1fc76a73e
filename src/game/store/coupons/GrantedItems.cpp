/*
 * Turns a list of granted items into filled tiles and inventory entries, then animates the tiles
 * in. ShowGrantedItems pairs items and tiles by index and lets ShowOn fill each tile; the tiles it
 * returns are meant for RevealTiles, which staggers them by their place in that list. VIP days and
 * coins are only displayed here, while other items are also added to the local inventory. Calling
 * ShowGrantedItems twice for one grant would therefore add those items twice.
 */
#include "game/store/coupons/GrantedItems.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "protocol/Items.h"

namespace Pelvar {
namespace {

/// Shows `item` on `tile`; false when it has no look to show.
bool ShowOn(PVL_CouponsItem& tile, const CouponItem& item, bool wasVip) {
    if (item.Id == protocol::items::Vip) {
        // The reveal opens only for a player who was not VIP before the grant, and not while it is
        // already showing.
        const auto layer = PVL_LevelThreeParent::Instance();
        if (!wasVip && layer && layer->VIPReveal && !layer->VIPReveal->IsShowing()) layer->VIPReveal->Show();
        tile.SetVIP(item.Amount);
        return true;
    }
    if (item.Id == protocol::items::Coins) {
        tile.SetCoins(item.Amount);
        return true;
    }
    // VIP and coins have returned by now. The item is added before its look is searched, so one
    // without a look still reaches the inventory although its tile is hidden.
    if (PelvarPlayer::Inventory) PelvarPlayer::Inventory->AddItem(item.Id, item.Amount);
    const std::optional<Stats::Type> type = Stats::TypeOf(item.Id);
    if (!type) return false;
    const Unlockables& looks = GameStatics::AllData();
    switch (*type) {
        case Stats::Type::Striker:
            if (const auto* striker = looks.Find<StrikerStats>(item.Id))
                tile.SetStriker(item.Amount, *striker);
            return true;
        case Stats::Type::Puck:
            if (const auto* pucks = looks.Find<PucksStats>(item.Id)) tile.SetPucks(item.Amount, *pucks);
            return true;
        case Stats::Type::Gift:
            // A gift has no stand-in look.
            if (const auto* gift = looks.Find<GiftStats>(item.Id); gift && gift->Id == item.Id) {
                tile.SetGift(item.Amount, *gift);
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace

std::vector<Ref<PVL_CouponsItem>> ShowGrantedItems(const std::vector<CouponItem>& items,
                                                   const std::vector<Ref<PVL_CouponsItem>>& tiles,
                                                   bool wasVip) {
    // Tiles left from an earlier, longer grant would otherwise stay visible.
    for (const Ref<PVL_CouponsItem>& tile : tiles) tile->GetNode().SetActive(false);
    std::vector<Ref<PVL_CouponsItem>> shown;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k >= tiles.size()) {
            // Still the player's: the server has granted it.
            if (items[k].Id != protocol::items::Vip && items[k].Id != protocol::items::Coins &&
                PelvarPlayer::Inventory)
                PelvarPlayer::Inventory->AddItem(items[k].Id, items[k].Amount);
            continue;
        }
        PVL_CouponsItem& tile = *tiles[k];
        tile.GetNode().SetActive(true);
        // An item without a look leaves its tile empty, and the next item does not move up. If the
        // second of three items has none, tiles 0 and 2 are shown, and the returned list closes
        // the gap, so their reveal delays are 0 and 0.15 s.
        if (!ShowOn(tile, items[k], wasVip)) {
            tile.GetNode().SetActive(false);
            continue;
        }
        shown.push_back(tiles[k]);
    }
    return shown;
}

// Later entries replace earlier ones and are not summed: coins of 50 and then 200 give 200.
int GrantedCoins(const std::vector<CouponItem>& items) {
    int coins = 0;
    for (const CouponItem& item : items)
        if (item.Id == protocol::items::Coins) coins = item.Amount;
    return coins;
}

void RevealTiles(const std::vector<Ref<PVL_CouponsItem>>& tiles) {
    const Curve& soft = AnimationCurves::STANDARD_EASE_IN();
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const float delay = 0.15f * static_cast<float>(k);
        Node& part = tiles[k]->AnimatedPart();
        // The start position and zero opacity are set at once, not after the delay, so a waiting
        // tile stays invisible. The third tile waits 0.3 s and is in place at 0.55 s.
        part.SetAnchoredPosition({part.AnchoredPosition().x, -75});
        Tweens::AnchorMoveY(part, 0, 0.25f).SetDelay(delay).SetEase(soft);
        CanvasGroup& opacity = tiles[k]->Opacity();
        opacity.SetAlpha(0);
        Tweens::Fade(opacity, 1, 0.25f).SetDelay(delay).SetEase(soft);
    }
}

}  // namespace Pelvar
