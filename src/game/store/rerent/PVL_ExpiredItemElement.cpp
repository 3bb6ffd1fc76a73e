/*
 * Fills one card for an ended rental and renews that item alone. SetItem decides whether the id
 * can be shown at all, and stores the catalogue item and kind that the price and the purchase rely
 * on later. A single renewal runs through Renew and Renewed to Rented, while the popup's renewal
 * of all calls Rented directly. Rented is therefore where the card changes its look and leaves the
 * popup's sums.
 */
#include "game/store/rerent/PVL_ExpiredItemElement.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/ItemSelection.h"
#include "game/foundation/MatchInHand.h"
#include "game/foundation/Unlockables.h"
#include "game/store/rerent/PVL_RerentPopup.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ExpiredItemElement);

bool PVL_ExpiredItemElement::SetItem(const std::string& itemId, Action goToStore) {
    _itemId = itemId;
    // All looks go off first; the switch below turns on the one that fits the kind.
    for (Node* look : {&*StrikerItem, &*PucksItem, &*GiftItem}) look->SetActive(false);
    RenewedText->SetActive(false);
    RenewButton->SetActive(true);
    GoToStoreButton->SetActive(true);

    const auto type = Stats::TypeOf(itemId);
    if (!type) return false;
    const Stats* look = GameStatics::AllData().FindStatsObjectWithId(itemId, *type);
    const Item* item = GameStatics::Data().Items.FindItemWithId(itemId, *type);
    // Both are needed: the look gives the pictures, the catalogue item the price and the rental's
    // duration.
    if (!look || !item) return false;
    _type = *type;
    _item = *item;
    switch (_type) {
        case Stats::Type::Gift:
            GiftItem->SetActive(true);
            GiftImage->SetSprite(StoreItems::PictureOf(*look));
            break;
        case Stats::Type::Puck: {
            // The cast is unchecked. It holds because the look was searched for under this same
            // type.
            const auto& pucks = static_cast<const PucksStats&>(*look);
            PucksItem->SetActive(true);
            RedPuckImage->SetSprite(pucks.RedSprite);
            BlackPuckImage->SetSprite(pucks.BlackSprite);
            WhitePuckImage->SetSprite(pucks.WhiteSprite);
            break;
        }
        case Stats::Type::Striker: {
            const auto& striker = static_cast<const StrikerStats&>(*look);
            StrikerItem->SetActive(true);
            StrikerImage->SetSprite(striker.Sprite);
            StrikerHighlight->SetColor(striker.HighlightColor);
            break;
        }
        default: return false;
    }

    PriceText->SetText(
        Translation::Format("Store-Price-Rental", Extensions::ToKFormat(Price()), _item.Duration));
    RenewButton->GetNode().Name = "Renew-" + itemId;
    RenewButton->OnClick.Replace(*this, [this] { Renew(); });
    GoToStoreButton->OnClick.Replace(*this, [goToStore = std::move(goToStore)] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        Call(goToStore);
    });
    return true;
}

void PVL_ExpiredItemElement::Renew() {
    // Without enough funds no purchase is requested and the card stays as it is.
    if (!ItemPurchase::CanAfford(_item.Price)) return;
    const std::string kind = std::string(Stats::NameOf(_type)) + "s";
    ItemPurchase::Buy(_itemId, kind, Guard([this](const InventoryItem&) { Renewed(); }));
}

void PVL_ExpiredItemElement::Renewed() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
    ItemPurchase::LogBought(_itemId, true);
    ItemSelection selection = ItemSelection::Get();
    // A renewed striker or puck set is also put to use; a gift changes no selection. This comes
    // before the refresh, so that the refresh runs with the new choice made.
    if (_type == Stats::Type::Striker) selection.SetStriker(_itemId);
    if (_type == Stats::Type::Puck) selection.SetPucks(_itemId);
    MatchInHand::Instance()->RefreshPlayerCustomProperties();
    GenericPopUp::ShowMessage("Rent-Success-Title", "Rent-Success-Message");
    Rented();
}

void PVL_ExpiredItemElement::Rented() {
    // The price may be taken off the popup's sum only once. With cards of 300 and 500, renewing
    // the first leaves 500; counting it again would leave 200.
    if (_renewed) return;
    _renewed = true;
    if (RerentPopup) RerentPopup->Count(*this, false);
    RenewButton->SetActive(false);
    ExpiredIcon->SetActive(false);
    ExpiredTitleText->SetActive(false);
    RenewedText->SetActive(true);
}

}  // namespace Pelvar
