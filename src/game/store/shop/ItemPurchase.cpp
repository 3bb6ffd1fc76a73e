/*
 * Takes a coin purchase from the player's wish to the entry in the inventory. `OfferRent` tests
 * the coins known on the device, asks the player and passes a yes to `Buy`; `BuyPowder` goes to
 * `Buy` directly. `Buy` checks the connection and calls the server, whose answer goes either to
 * `Keep` and then the caller's callback, or to `ShowRefusal`. Both ways take the loading panel
 * down first, so that what they show next is not under it. Only the mark of the first rental is
 * kept on the device.
 */
#include "game/store/shop/ItemPurchase.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/analytics/AdjustWrapper.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/analytics/AppEvents.h"
#include "protocol/Items.h"
#include "protocol/Refusals.h"

namespace Pelvar::ItemPurchase {
namespace {

namespace refusals = protocol::refusals::Store;

// Only the presence of this key counts, not its value. Under another name, devices that have
// already logged their first rental would log it again.
constexpr const char* FirstRentKey = "Rented_First_Item";
constexpr const char* Caller = "SwitchItemGroups";

void ShowOutOfCoins() {
    const auto layer = PVL_LevelThreeParent::Instance();
    if (layer && layer->OutOfGoldPanel) return layer->OutOfGoldPanel->Show();
    // Away from home there is no popup to sell coins.
    GenericPopUp::ShowMessage("Insufficient-Money-Title", "Insufficient-Money-Message");
}

// Handles the server's refusals and the call's own `Failed` alike. The cases that break share the
// general message at the end; too few coins returns early, because it has its own popup. A code
// that is not listed only takes the loading panel down.
void ShowRefusal(int code, const std::string& itemId) {
    GenericPopUp::HideLoading();
    const auto log = [code](std::string_view what) {
        GameStatics::GeneralDebugLogger.LogError(
            base::Format("{0}: (Rental) Error Occured {1} | {2}", Caller, code, what));
    };
    switch (code) {
        case refusals::UnknownType: log("Invalid Item Type"); break;
        case refusals::NotOnOffer: log("Invalid Item Id"); break;
        case PelvarCloudMethods::Failed: log("General Error"); break;
        case refusals::TooFewCoins:
            log("Insufficient Money");
            ShowOutOfCoins();
            // The server counts fewer coins than the item costs, so the report carries the count
            // that the device holds, for comparison.
            Reporter::ReportPlayer(
                "Pelvar", PelvarPlayer::UserId(), "Insufficient Money",
                base::Format("Coins={0},ItemId={1}", PelvarPlayer::LocalStats().Coins, itemId));
            return;
        default: return;
    }
    GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
}

/// A renewal comes back as the whole entry with its new end, which replaces the old one. Powder and the like
/// come back as an entry of a kind that the inventory does not keep.
void Keep(const InventoryItem& item) {
    if (!PelvarPlayer::Inventory) return;
    PlayerInventory& inventory = *PelvarPlayer::Inventory;
    std::vector<InventoryItem>* list = inventory.ListFor(item.ItemId);
    if (!list) return;
    const auto owned = std::ranges::find(*list, item.ItemId, &InventoryItem::ItemId);
    // The cast gives both branches the type void, as `push_back` has; without it the conditional
    // would not compile.
    owned == list->end() ? list->push_back(item) : void(*owned = item);
    // A renewed rental is no longer an ended one, so its id leaves that list as well.
    std::erase(inventory.ExpiredItems, item.ItemId);
}

// Coins equal to the price are enough: with 500 coins a price of 500 passes, and 501 opens the
// out-of-coins message. `what` only marks the log line.
bool CheckCoins(float price, std::string_view what) {
    if (price <= static_cast<float>(PelvarPlayer::LocalStats().Coins)) return true;
    GameStatics::GeneralDebugLogger.Log(base::Format("{0}: {1}Insufficient Money", Caller, what));
    ShowOutOfCoins();
    return false;
}

}  // namespace

bool CanAfford(float price) {
    return CheckCoins(price, "(Rental) ");
}

bool CanAffordBottle(float price) {
    return CheckCoins(price, "");
}

// Does not test the coins itself; without an earlier test, the server's refusal brings up the
// out-of-coins message. The lambdas copy the strings and the callback, because the answers can
// come after this function has returned.
void Buy(const std::string& itemId, const std::string& kind, BoughtCallback onBought) {
    // Raised before the check, so that a second tap meanwhile cannot pay twice.
    GenericPopUp::ShowLoading(0.85f);
    ConnectivityTest::CheckInternetConnection([=](bool online) {
        if (!online) {
            GenericPopUp::HideLoading();
            return GenericPopUp::ShowMessage("Connection-Issue-Title", "Connection-Issue-Message");
        }
        PelvarCloudMethods::BuyItem(
            itemId, kind, "",
            [=](const std::shared_ptr<ProfileStats>&, const InventoryItem& item) {
                GenericPopUp::HideLoading();
                // Filed before the callback runs, because the store's callback equips the item and
                // rebuilds its page by what the player owns.
                Keep(item);
                if (onBought) onBought(item);
            },
            [itemId](int code) { ShowRefusal(code, itemId); });
    });
}

// True means only that the question is on the screen, not that anything was bought; the purchase
// is reported through `onBought`.
bool OfferRent(float price, const Stats& look, Stats::Type type, bool permanent, BoughtCallback onBought) {
    if (!CanAfford(price)) return false;
    Color tint;
    const Sprite icon = StoreItems::IconOf(look, tint);
    const std::string coins = Extensions::ToKFormat(static_cast<std::int64_t>(price));
    // `permanent` changes the wording alone, and the same `Buy` follows either way. The submit
    // handler copies the id, since the popup can outlast the reference to `look`.
    GenericPopUp::IconTextMessagePopUp()
        .SetTitle("")
        .SetIcon(icon, tint)
        .SetMessage(
            base::Format(Translation::GetRaw(permanent ? "Store-Confirm-Buy" : "Store-Confirm-Rent"), coins))
        .SetType(ButtonType::TwoButtons)
        .OnCancel(Translation::Get("Cancel"))
        .OnSubmit(Translation::Get(permanent ? "Buy" : "Rent"),
                  [id = look.Id, kind = StoreItems::ServerKind(type), onBought] { Buy(id, kind, onBought); })
        .Show();
    return true;
}

void LogBought(const std::string& itemId, bool isItem) {
    FirebaseAnalyticsClient::LogEvent("Rented_Item", "Item_Id", itemId);
    hosted::AppEvents::Log("Rented_Item", 1, {{"Item_Id", itemId}});
    // A bottle of powder stops here, so it neither logs the first rental nor uses it up.
    if (!isItem || Prefs::HasKey(FirstRentKey)) return;
    FirebaseAnalyticsClient::LogEvent("rented_first_item", "Item_Id", itemId, false);
    hosted::AppEvents::Log("rented_first_item", 1, {{"Item_Id", itemId}});
    AdjustWrapper::LogEvent("rented_first_item");
    Prefs::SetInt(FirstRentKey, 1);
}

// Makes no coin test of its own. The callback copies the bottle and touches no screen object, so
// it holds nothing that could be gone when the answer comes.
void BuyPowder(const PowderBottleItem& bottle) {
    Buy(bottle.Id, protocol::items::PowderBottles, [bottle](const InventoryItem&) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyPowder);
        LogBought(bottle.Id, false);
        GenericPopUp::SimpleMessagePopUp()
            .SetMessage(Translation::Format("Store-Powder-Bought", Extensions::ToKFormat(bottle.UseCount)))
            .SetMessageFixRtlLetters(false)
            .SetMessageTextWrap(false)
            .OnSubmit(Translation::Get("Close"))
            .Show();
    });
}

}  // namespace Pelvar::ItemPurchase
