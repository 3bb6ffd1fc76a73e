/*
 * Runs the popup that previews one store item or a powder bottle and lets the player equip, rent
 * or buy it. ShowPreviewItem remembers the selection and fills the popup without opening it;
 * ShowHideRentPanel then opens it, while ShowPowderPreview does both. The button handlers read the
 * remembered selection, so it has to be set before they can be tapped. A rental's end date is kept
 * apart from its countdown, because the popup is often filled while still closed and the countdown
 * can start only once it is open. After a change of equipment or a purchase, the store panel is
 * told to refresh or rebuild.
 */
#include "game/store/shop/StoreItemDetail.h"

#include "base/Format.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/store/shop/StoreItems.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"
#include "hosted/analytics/AppEvents.h"

namespace Pelvar {
namespace {

using Type = Stats::Type;

constexpr float LogoSeconds = 0.25f;
// The placeholders are days, hours, minutes and seconds. As seconds are always included, the text
// has to be renewed every second, however long the rental still runs.
constexpr const char* TimeLeftFormat = "{0:D1}d {1:D2}h {2:D2}m {3:D2}s";

// Asks for the VIP state at each call, so an item that was usable when the popup was filled can be
// locked by the time a button is tapped.
bool LockedForPlayer(const Item& item) {
    return item.IsVip && !PelvarPlayer::LocalStats().IsVIP();
}

std::string Coins(float price) {
    return Extensions::ToKFormat(static_cast<std::int64_t>(price));
}

// Returns a reference, so the empty sprite for kinds without a sponsor has to be static to outlive
// the call. `type` must match the real class of `stats`, as the casts are unchecked.
const Sprite& SponsorOf(const Stats& stats, Type type) {
    static const Sprite none;
    switch (type) {
        case Type::Striker: return static_cast<const StrikerStats&>(stats).SponserSprite;
        case Type::Puck: return static_cast<const PucksStats&>(stats).SponserSprite;
        case Type::Gift: return static_cast<const GiftStats&>(stats).SponserSprite;
        case Type::Frame: return static_cast<const FrameStats&>(stats).SponserSprite;
        default: return none;
    }
}

}  // namespace

REGISTER_COMPONENT(StoreItemDetail);

// Keeps the address of `stats`, which must therefore outlive the selection, but its own copy of
// `item`. The selection is stored before ShowOwned and ShowNotOwned run, since both read it from
// the members. Each call also logs a "view_item" event, including the calls that merely refill the
// popup after equipping or renting.
void StoreItemDetail::ShowPreviewItem(const Stats& stats, const Item& item, Type type) {
    for (const Ref<Node>& node : DetailNonVIPElements) node->SetActive(!item.IsVip);
    for (const Ref<Node>& node : DetailVIPElements) node->SetActive(item.IsVip);
    _selectedStats = &stats;
    _selectedItem = item;
    _selectedStatsType = type;

    FirebaseAnalyticsClient::LogEvent("view_item", "Item_id", stats.Id, false);
    hosted::AppEvents::Log("view_item", 1, {{"Item_Id", stats.Id}});
    // Both parts of the previous rental must go. A countdown left running would overwrite the new
    // item's text, and a leftover end date would make ShowHideRentPanel start a countdown for an
    // item that may not be rented at all.
    _timeLeft.Stop();
    _rentalEnd.reset();

    ShowLook(stats, type);
    const InventoryItem* owned = StoreItems::Owned(stats.Id);
    owned ? ShowOwned(*owned) : ShowNotOwned();
}

// Starts from the plain picture with every special preview hidden; each kind with its own preview
// then swaps the two. Unlike the grid cells, the popup uses its parts without checking that they
// exist.
void StoreItemDetail::ShowLook(const Stats& stats, Type type) {
    ItemDetailImage->SetColor(Color::White());
    ItemDetailGameObject->SetActive(true);
    for (Node* preview : {StrikerDetailGameObject.Get(), PucksDetailGameObject.Get(),
                          &FrameDetailPlayerPicture->GetNode(), ChatBubbleDetailGameObject.Get()}) {
        preview->SetActive(false);
    }
    const Unlockables& looks = GameStatics::AllData();
    // Either argument may be null when the catalogue has no look to pair with the previewed one;
    // that half of the chat preview then keeps its earlier look.
    const auto showChat = [this](const BubbleStats* bubble, const FontColorStats* colour) {
        ItemDetailGameObject->SetActive(false);
        ChatBubbleDetailGameObject->SetActive(true);
        if (bubble) {
            LocalBubbleShine->SetEnabled(bubble->Shine);
            ForeignBubbleShine->SetEnabled(bubble->Shine);
            for (Image* outline : {LocalBubbleOutline.Get(), ForeignBubbleOutline.Get()}) {
                outline->SetSprite(bubble->Sprite);
                outline->SetColor(bubble->BubbleColor);
            }
        }
        if (colour) {
            LocalName->SetColor(colour->LocalColor);
            ForeignName->SetColor(colour->ForeignColor);
        }
        // The player's own display name stands on the other speaker's side too, with its
        // right-to-left letters prepared for the label.
        ForeignName->SetText(StringExtension::FixRtlLetters(PelvarPlayer::LocalMiniProfile().DisplayName));
    };
    switch (type) {
        case Type::Character:
        case Type::Gift: ItemDetailImage->SetSprite(StoreItems::PictureOf(stats)); break;
        case Type::Striker: {
            const auto& look = static_cast<const StrikerStats&>(stats);
            ItemDetailGameObject->SetActive(false);
            StrikerDetailGameObject->SetActive(true);
            StrikerDetailHighlight->SetColor(look.HighlightColor);
            StrikerDetailImage->SetSprite(look.Sprite);
            break;
        }
        case Type::Puck: {
            const auto& look = static_cast<const PucksStats&>(stats);
            ItemDetailGameObject->SetActive(false);
            PucksDetailGameObject->SetActive(true);
            WhitePuckDetailImage->SetSprite(look.WhiteSprite);
            BlackPuckDetailImage->SetSprite(look.BlackSprite);
            RedPuckDetailImage->SetSprite(look.RedSprite);
            break;
        }
        case Type::Frame: {
            const auto& look = static_cast<const FrameStats&>(stats);
            ItemDetailGameObject->SetActive(false);
            PVL_PlayerPicture& picture = *FrameDetailPlayerPicture;
            picture.GetNode().SetActive(true);
            const MiniProfile& me = PelvarPlayer::LocalMiniProfile();
            // The frame's parts are set from the callback, not before the picture is there. `look`
            // is captured by reference and so has to live until the callback has run.
            picture.SetPlayerPicture(me.AvatarUrl, me.UserId, true, Guard([this, &look](const Sprite&) {
                                         PVL_PlayerPicture& shown = *FrameDetailPlayerPicture;
                                         shown.Frame->SetSprite(look.Frame);
                                         shown.Mask->SetSprite(look.Mask);
                                         shown.Badge->SetSprite(look.BadgeSprite);
                                         shown.Badge->SetActive(static_cast<bool>(look.BadgeSprite));
                                         shown.Text->SetColor(look.TextColor);
                                         shown.Text->SetText("VIP");
                                     }));
            break;
        }
        case Type::Bubble: {
            // A bubble needs a name colour beside it to make a full chat preview, so the first one
            // in the list is borrowed.
            const auto& fonts = looks.FontColors;
            showChat(&static_cast<const BubbleStats&>(stats), fonts.empty() ? nullptr : &fonts.front());
            break;
        }
        case Type::FontColor: {
            const auto& bubbles = looks.Bubbles;
            showChat(bubbles.empty() ? nullptr : &bubbles.front(),
                     &static_cast<const FontColorStats&>(stats));
            // Has to follow showChat, which copies the shine of the borrowed bubble; here only the
            // name colour is on offer.
            LocalBubbleShine->SetEnabled(false);
            ForeignBubbleShine->SetEnabled(false);
            break;
        }
        default: break;
    }
}

// Resets the select button to its tappable "Select" state first, then narrows it for gifts, which
// lose the button, and for equipped items, which get "Selected". A VIP item the player may not use
// skips the narrowing, so the tap still reaches Equip, which opens the VIP popup.
void StoreItemDetail::ShowOwned(const InventoryItem& owned) {
    RentedGameObject->SetActive(true);
    NotRentedGameObject->SetActive(false);
    PowderGameObject->SetActive(false);
    ItemSelectButton->SetActive(true);
    ItemSelectButton->SetInteractable(true);
    SetLocalizedText(*ItemSelectButtonText, "Select");
    if (!LockedForPlayer(_selectedItem)) {
        if (_selectedStatsType == Type::Gift) {
            ItemSelectButton->SetActive(false);
        } else if (StoreItems::IsEquipped(_selectedStats->Id)) {
            ItemSelectButton->SetInteractable(false);
            SetLocalizedText(*ItemSelectButtonText, "Selected");
        }
    }
    // Replaces the handler instead of adding one, because this runs at every preview and a single
    // tap must equip only once.
    ItemSelectButton->OnClick.Replace(*this, [this] { Equip(); });
    if (owned.IsPermenant()) {
        LanguageSelector::ShowTexts(*RentTimeout, Translation::InEveryLanguage("Store-Permanent"));
    } else {
        // The end date is stored even when the countdown cannot start yet, so that
        // ShowHideRentPanel can start it on opening. A permanent item leaves it empty.
        _rentalEnd = owned.EndDate;
        StoreItems::ShowTimeLeft(*RentTimeout, owned.EndDate, TimeLeftFormat);
        if (GetNode().ActiveInHierarchy()) _timeLeft = StartStep(CountDown(owned.EndDate));
    }
}

// Writes the text before testing for the end, so the last pass shows the expired state before the
// loop stops. The popup keeps its owned layout after that until it is filled again.
Step StoreItemDetail::CountDown(JDateTime end) {
    for (;;) {
        StoreItems::ShowTimeLeft(*RentTimeout, end, TimeLeftFormat);
        if (end <= JDateTime::Now()) co_return;
        co_await RealSeconds(1);
    }
}

// An item that is not active shows the limited notice in place of both the price and the rent
// button. The duration goes only into the rental text, as a permanent item has none to show.
void StoreItemDetail::ShowNotOwned() {
    RentedGameObject->SetActive(false);
    PowderGameObject->SetActive(false);
    NotRentedGameObject->SetActive(true);
    const Item& item = _selectedItem;
    const std::string price = Coins(item.Price);
    LanguageSelector::ShowTexts(
        *ItemDetails, item.IsPermanent()
                          ? Translation::InEveryLanguage("Store-Price-Permanent", price)
                          : Translation::InEveryLanguage("Store-Price-Rental", price, item.Duration));
    LanguageSelector::ShowTexts(*ItemRentButtonText,
                                Translation::InEveryLanguage(item.IsPermanent() ? "Buy" : "Rent"));
    ItemLimitedDetails->SetActive(!item.Active);
    ItemDetails->SetActive(item.Active);
    ItemRentButton->SetActive(item.Active);
    ItemRentButton->OnClick.Replace(*this, [this] { Rent(); });
}

// Expects the popup to be filled already. If ShowOwned has started the countdown on a popup that
// was open, `_timeLeft` is set and no second one starts.
void StoreItemDetail::ShowHideRentPanel(bool show) {
    if (!show) return Close();
    // One branch is a reference and the other a temporary, so the expression yields a copy, and
    // binding it to a const reference keeps that copy alive to the end of the method.
    const Sprite& sponsor = _selectedStats && PowderGameObject->ActiveSelf() == false
                                ? SponsorOf(*_selectedStats, _selectedStatsType)
                                : Sprite();
    SponserLogo->SetActive(static_cast<bool>(sponsor));
    if (sponsor) {
        SponserLogo->SetSprite(sponsor);
        // Made transparent before the fade, or the logo would show at its previous strength for a
        // moment.
        SponserLogo->SetAlpha(0);
        Tweens::Fade(*SponserLogo, 1, LogoSeconds);
    }
    ShowWithBack();
    // A step starts only on an open popup.
    if (_rentalEnd && !_timeLeft) _timeLeft = StartStep(CountDown(*_rentalEnd));
}

// Does nothing on a popup that is already hidden, so its back entry is not consumed a second time.
void StoreItemDetail::Close() {
    if (!GetNode().ActiveSelf()) return;
    BackManager::ConsumeBackOf(*this);
    Hide();
}

// For a locked item the VIP popup opens and the preview stays as it is. Otherwise the popup is
// refilled before it closes, so its button matches the new state. No item was gained, so the panel
// gets `false` and only refreshes its cells.
void StoreItemDetail::Equip() {
    if (LockedForPlayer(_selectedItem)) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    GameStatics::GeneralDebugLogger.Log("SwitchItemGroups: (Rental) Selecting " + _selectedStats->Id);
    StoreItems::Equip(*_selectedStats);
    if (!PVL_StorePanel::IsOpen()) StoreItems::PublishStrikerAndPucks();
    ShowPreviewItem(*_selectedStats, _selectedItem, _selectedStatsType);
    Close();
    PVL_StorePanel::AfterChange(false);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreSelectItem);
}

// Closes before the price is checked, so the popup is gone whether or not the player can pay.
void StoreItemDetail::Rent() {
    if (LockedForPlayer(_selectedItem)) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    GameStatics::GeneralDebugLogger.Log("SwitchItemGroups: (Rental) Trying to rent " + _selectedStats->Id);
    Close();
    if (!ItemPurchase::CanAfford(_selectedItem.Price)) return;
    // The purchase is answered later, and by then the members may describe another item, or none
    // after a powder preview. The callback therefore works on these copies.
    const Stats* stats = _selectedStats;
    const Item item = _selectedItem;
    const Type type = _selectedStatsType;
    ItemPurchase::Buy(stats->Id, StoreItems::ServerKind(type), Guard([this, stats, item, type](const auto&) {
                          PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
                          ItemPurchase::LogBought(stats->Id, true);
                          // Equipping comes before AfterChange, so that the rebuilt page already
                          // shows the new item as selected. The later ShowPreviewItem call only
                          // refills the popup with its owned layout and does not reopen it.
                          StoreItems::Equip(*stats);
                          if (!PVL_StorePanel::IsOpen()) StoreItems::PublishStrikerAndPucks();
                          PVL_StorePanel::AfterChange(true);
                          ShowPreviewItem(*stats, item, type);
                          GenericPopUp::ShowMessage("Rent-Success-Title", "Rent-Success-Message");
                      }));
}

// Clears the item selection and the rental end, so that the ShowHideRentPanel call at the end
// finds neither a sponsor logo nor a countdown to show.
void StoreItemDetail::ShowPowderPreview(const PowderBottleItem& bottle) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    _timeLeft.Stop();
    _rentalEnd.reset();
    _selectedStats = nullptr;
    ItemDetailImage->SetSprite(Sprite::Load("match/bottle"));
    ItemDetailImage->SetColor(Color::White());
    ItemDetailGameObject->SetActive(true);
    for (Node* preview : {StrikerDetailGameObject.Get(), PucksDetailGameObject.Get(),
                          &FrameDetailPlayerPicture->GetNode(), ChatBubbleDetailGameObject.Get()}) {
        preview->SetActive(false);
    }
    PowderGameObject->SetActive(true);
    RentedGameObject->SetActive(false);
    NotRentedGameObject->SetActive(false);
    LanguageSelector::ShowTexts(
        *PowderDetails,
        Translation::InEveryLanguage("Store-Powder-Details", Coins(bottle.Price), bottle.UseCount));
    // The bottle is captured by value, because the tap comes after this method has returned and
    // the caller's object may be gone.
    BuyPowderButton->OnClick.Replace(*this, [this, bottle] { BuyPowder(bottle); });
    ShowHideRentPanel(true);
}

// Like Rent, closes first and stops without a purchase if the price cannot be met.
void StoreItemDetail::BuyPowder(const PowderBottleItem& bottle) {
    Close();
    if (!ItemPurchase::CanAffordBottle(bottle.Price)) return;
    ItemPurchase::BuyPowder(bottle);
}

// Opens the preview of the striker or pucks in use. Every kind other than Striker is treated as
// pucks, and an empty id falls back to the default item: Puck with an empty `pucksId` looks up
// "Puck_Default_0". An id that is set but unknown gets no such fallback, and nothing opens.
void StoreItemDetail::PreviewInUse(Stats::Type type, const std::string& strikerId,
                                   const std::string& pucksId) {
    const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance();
    if (!popups || !popups->StoreItemDetail) return;
    const bool striker = type == Stats::Type::Striker;
    const std::string& inUse = striker ? strikerId : pucksId;
    const std::string id = !inUse.empty() ? inUse : striker ? "Striker_Default_0" : "Puck_Default_0";
    const Unlockables& looks = GameStatics::AllData();
    // The two lookups return pointers to different classes, so both are cast to the base to give
    // the conditional one type.
    const Stats* stats = striker ? static_cast<const Stats*>(looks.Find<StrikerStats>(id))
                                 : static_cast<const Stats*>(looks.Find<PucksStats>(id));
    const Item* item = GameStatics::Data().Items.FindItemWithId(id, type);
    // Both the look and the catalogue entry are needed, since ShowPreviewItem takes them by
    // reference.
    if (!stats || !item) return;
    StoreItemDetail& preview = *popups->StoreItemDetail;
    preview.ShowPreviewItem(*stats, *item, type);
    preview.ShowHideRentPanel(true);
}

}  // namespace Pelvar
