/*
 * Builds the pages of the store tab and carries out what the player taps there. `SwitchItemGroups`
 * is the centre: it clears the old page, reads which toggle is on, fills the item grids or the
 * coin or VIP page, and shows the one root that belongs to it. Item cells pass through a queue
 * that is worked off over several frames, and each rebuild stops that work and empties the queue
 * first. Purchases with coins end in `Bought`, which rebuilds the page, while packs for real money
 * go to the `Purchaser`. The coins and the VIP label are redrawn separately by `UpdateStoreCoins`.
 */
#include "game/store/shop/PVL_StorePanel.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/offers/PVL_SmallOffer.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/store/shop/PVL_CoinsPackage.h"
#include "game/store/shop/StoreGridItem.h"
#include "game/store/shop/StoreItemDetail.h"
#include "game/store/shop/StoreItems.h"
#include "game/store/vip/PVL_VIPPackge.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "records/Prices.h"

namespace Pelvar {
namespace {

using Type = Stats::Type;
using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;
using enum PVL_StorePanel::CATEGORIES;

// Entries for items that the player already owns do not count towards this.
constexpr int MostFeaturedItems = 4;
/// More cells than a screen holds, so that the first frame looks as a whole list does.
constexpr std::size_t CellsAtOnce = 16;
// With 16 cells at once, a page of 40 is whole after three later frames.
constexpr std::size_t CellsEachLaterFrame = 8;
// From this many days on the label shows whole days; below it, a countdown.
constexpr double VipCountdownDays = 3;

/// The toggle that "Default_Store_Panel" names. It has pucks at 3 and strikers at 4, the other way round.
std::optional<int> DefaultToggle(int setting) {
    // Without a value `Init` leaves all toggles off, and the store shows an empty page with no
    // title.
    if (setting < 0 || setting >= PVL_StorePanel::CategoryCount) return std::nullopt;
    if (setting == 3) return static_cast<int>(PUCKS);
    if (setting == 4) return static_cast<int>(STRIKERS);
    return setting;
}

/// The frame of a place on the weekly coins board, counted from 0.
int LeaderboardFrameIndex(std::size_t place) {
    // The player in tenth place has `place` 9, which is past 8 and within 17, and so gets frame 4.
    if (place == 0) return 1;
    if (place <= 2) return 2;
    if (place <= 8) return 3;
    if (place <= 17) return 4;
    return 5;
}

bool IsOwned(std::string_view id) {
    return StoreItems::Owned(id) != nullptr;
}

// Asked at the tap and not when the cell is made, so a player who has become VIP meanwhile gets
// through without a rebuild.
bool LockedForPlayer(const Item& item) {
    return item.IsVip && !PelvarPlayer::LocalStats().IsVIP();
}

// Null where the layer or its preview does not exist; the callers then do nothing.
StoreItemDetail* Preview() {
    const auto layer = PVL_LevelThreeParent::Instance();
    return layer ? layer->StoreItemDetail.Get() : nullptr;
}

/// The packs of a page, in the order of the remote configuration, that the app store sells.
template <class Pack>
std::vector<Pack> PacksOnSale(const std::vector<Pack>& packs) {
    std::vector<Pack> shown;
    for (const Pack& pack : packs) {
        // A pack without a price from the app store is left out, so a page built before the store
        // has answered can lack packs until `Init` builds it again.
        if (pack.Active && GameStatics::Instance()->StorePriceOf(pack.ProductId)) shown.push_back(pack);
    }
    // With the flag set the sort key is negated and the highest `Order` comes first: packs of
    // order 1, 2 and 3 appear as 3, 2, 1. Equal orders keep the sequence of the configuration.
    const bool highestFirst = RemoteValues::IAPOrderAscending;
    std::ranges::stable_sort(
        shown, {}, [highestFirst](const Pack& pack) { return highestFirst ? -pack.Order : pack.Order; });
    return shown;
}

std::string PriceOf(const PurchaseBase& pack) {
    return PriceText(pack.Price, GameStatics::Instance()->StorePriceOf(pack.ProductId),
                     RemoteValues::LocalizedCurrency);
}

/// Every cell has the same buttons; the player's taps tell them apart by their places, and the driver by
/// name.
void NameButtons(StoreGridItem& cell, const std::string& id) {
    if (cell.InstantBuyButton) cell.InstantBuyButton->GetNode().Name = "Rent-" + id;
    if (cell.InstantSelectButton) cell.InstantSelectButton->GetNode().Name = "Select-" + id;
}

}  // namespace

REGISTER_COMPONENT(PVL_StorePanel);

PVL_StorePanel* PVL_StorePanel::Find() {
    const auto tabs = PVL_LevelOneParent::Instance();
    return tabs ? tabs->StorePanel.Get() : nullptr;
}

bool PVL_StorePanel::IsOpen() {
    const PVL_StorePanel* store = Find();
    return store && store->GetNode().ActiveInHierarchy();
}

// A rebuild is for changes in what the player owns, because the sequence of the cells depends on
// it. For a mere change of selection the existing cells are refreshed.
void PVL_StorePanel::AfterChange(bool rebuild) {
    PVL_StorePanel* store = Find();
    if (!store) return;
    rebuild ? store->SwitchItemGroups(true) : store->RefreshGridItems();
    store->UpdateToggleIcons();
}

void PVL_StorePanel::SetCloudSelectionSuccess() {
    HomeScreen::Get().RefreshProfileStats();
}

void PVL_StorePanel::Awake() {
    // `UpdateStoreCoins` also redraws the VIP label, so a change of VIP status shows without a
    // rebuild.
    PelvarPlayer::PlayerStatsUpdated.Add(*this,
                                         [this] { UpdateStoreCoins(PelvarPlayer::LocalStats().Coins); });
    // The packs can be shown once the app store has said which it sells.
    Purchaser::Initialized.Add(*this, [this] { Init(); });
}

void PVL_StorePanel::Start() {
    // Until this is set `OnEnable` leaves the coins alone; the first drawing is the next line's.
    _started = true;
    UpdateStoreCoins(PelvarPlayer::LocalStats().Coins);
    for (const Ref<Toggle>& toggle : CategoryToggles) {
        // A toggle that goes off reports here too, with false. `SwitchItemGroups` ignores that and
        // only the toggle that goes on plays the sound, so one change of category builds one page.
        toggle->OnValueChanged.Add(*this, [this](bool on) {
            if (on && !_manualToggle) PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            SwitchItemGroups(on);
        });
    }
    RemoveAdsButton->OnClick.Replace(*this, [this] {
        // The purchaser has one slot for this callback, which `BuyPack` uses too, so it is set
        // right before each purchase. The rebuild shows the store as it is after the purchase.
        Purchaser::Instance()->SuccessfulPurchaseCallback = Guard([this] { SwitchItemGroups(true); });
        Purchaser::Instance()->BuyProductID(Purchaser::RemoveAdsProduct);
    });
    Prepare();
    const auto& bottles = GameStatics::Data().Items.PowderBottles;
    for (std::size_t i = 0; i < PowderButtons.size(); ++i) {
        // Buttons and bottles are paired by position. With three bottles and four buttons the last
        // button is switched off; bottles beyond the buttons are not shown.
        const bool sold = i < bottles.size();
        PowderButtons[i]->GetNode().SetActive(sold);
        if (!sold) continue;
        PowderCaptions[i]->SetText("x" + std::to_string(bottles[i].UseCount));
        PowderPrices[i]->SetText(Extensions::ToKFormat(static_cast<std::int64_t>(bottles[i].Price)));
        PowderButtons[i]->OnClick.Replace(*this, [this, bottle = bottles[i]] { ShowPowderPreview(bottle); });
    }
    // The home screen may have placed an offer before the tab was first opened.
    if (!_featuredCard) RemoveOffer();
}

void PVL_StorePanel::OnEnable() {
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
    UpdateToggleIcons();
    // A countdown of the last VIP days starts only while the tab is open.
    if (_started) UpdateStoreCoins(PelvarPlayer::LocalStats().Coins);
}

void PVL_StorePanel::OnDisable() {
    _vipCountdown.Stop();
    // Publishing and rebuilding both need the game's statics, so nothing more is done once they
    // are gone.
    if (!GameStatics::Instance()) return;
    StoreItems::PublishStrikerAndPucks();
    // Puts the closed store back to its default category, so that the next opening starts there
    // and not where the player left.
    Init();
}

// Collects the grids' reveal components once; later calls return at once. `Init` and
// `NavToCategory` call it as well, because either may run before `Start`.
void PVL_StorePanel::Prepare() {
    if (!gridReveal.empty()) return;
    for (const Ref<Node>& grid : GridLists) {
        if (GridReveal* reveal = grid->Get<GridReveal>()) gridReveal.emplace_back(reveal);
    }
}

// The toggles are set without notice and before `SwitchItemGroups`, which reads them. That way the
// page is built exactly once, for the final state of the toggles, and without a sound.
void PVL_StorePanel::Init() {
    Prepare();
    _manualToggle = true;
    for (const Ref<Toggle>& toggle : CategoryToggles) toggle->SetIsOnWithoutNotify(false);
    if (const auto number = DefaultToggle(RemoteValues::DefaultStorePanel))
        CategoryToggles[*number]->SetIsOnWithoutNotify(true);
    _manualToggle = false;
    SwitchItemGroups(true);
    GrantLeaderboardFrame();
    MainScroll->SetVerticalPosition(1);
}

void PVL_StorePanel::NavToCategory(CATEGORIES category) {
    Prepare();
    const auto chosen = static_cast<std::size_t>(category);
    // Read before the loop below changes the toggles. If the category is already on, its page is
    // still rebuilt and scrolled back, but silently.
    const bool turnsOn = !CategoryToggles[chosen]->IsOn();
    for (std::size_t i = 0; i < CategoryToggles.size(); ++i)
        CategoryToggles[i]->SetIsOnWithoutNotify(i == chosen);
    // Built here, not by the toggles' handler, which a store that has not started yet lacks. Only the
    // toggle that turns on is heard.
    if (turnsOn && !_manualToggle) PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    SwitchItemGroups(true);
    MainScroll->SetVerticalPosition(1);
}

// Does nothing for a player who is not on the board, before the inventory is there, or when the
// game data has no frame of that index. `Init` runs many times in one session, so the test for the
// id keeps the frame from being added again.
void PVL_StorePanel::GrantLeaderboardFrame() {
    const auto& board = GameStatics::Instance()->LeaderboardIds;
    const auto place = std::ranges::find(board, PelvarPlayer::UserId());
    if (place == board.end() || !PelvarPlayer::Inventory) return;
    const Item* frame = GameStatics::Data().Items.FindItemWithIndex(
        LeaderboardFrameIndex(static_cast<std::size_t>(place - board.begin())), Type::Frame);
    // Only this run's copy: the frame is the week's, and goes when the player leaves the board.
    if (frame && !PelvarPlayer::Inventory->ContainsItem(frame->Id))
        PelvarPlayer::Inventory->AddItem(frame->Id, Item::PermanentDuration);
}

void PVL_StorePanel::DestroyPreviousItems() {
    // Stopped before the children go; otherwise the step could still add cells of the old page to
    // the new one.
    _makingCells.Stop();
    _pendingCells.clear();
    // The index belongs to the queue and must go back to 0 with it, or the first cells of the next
    // page would be skipped.
    _nextPendingCell = 0;
    for (Node* holder : {FeaturedGridList.Get(), CoinPacks.Get(), VIPPackagesHolder.Get()}) {
        for (Node* child : holder->Children()) child->Destroy();
    }
    for (const Ref<Node>& grid : GridLists) {
        for (Node* child : grid->Children()) child->Destroy();
        // `FillGrid` switches on the grids that it uses, so the second one stays off on pages that
        // need only the first.
        grid->SetActive(false);
    }
    for (const Ref<Label>& subTitle : SubTitles) subTitle->GetNode().SetActive(false);
}

void PVL_StorePanel::SwitchItemGroups(bool active) {
    if (!active) return;
    // An open preview may show an item of the page that is about to go.
    ShowHideRentPanel(false);
    DestroyPreviousItems();
    const ItemData& items = GameStatics::Data().Items;
    const auto isOn = [this](CATEGORIES category) {
        return CategoryToggles[static_cast<std::size_t>(category)]->IsOn();
    };
    struct Page {
        CATEGORIES Category;
        const std::vector<Item>* List;
        Type Kind;
    };
    // The categories with a single list; each fills the first grid. A new one of this kind needs a
    // row here, a toggle at its number and a translated title.
    const std::array<Page, 5> pages{{{AVATARS, &items.Characters, Type::Character},
                                     {STRIKERS, &items.Strikers, Type::Striker},
                                     {PUCKS, &items.Pucks, Type::Puck},
                                     {GIFTS, &items.Gifts, Type::Gift},
                                     {FRAMES, &items.Frames, Type::Frame}}};
    std::optional<int> title;
    for (const Page& page : pages) {
        if (!isOn(page.Category)) continue;
        FillGrid(*GridLists[0], *page.List, page.Kind);
        title = static_cast<int>(page.Category);
    }
    // The one page with two grids, bubbles above name colours in the code's order, each with its
    // own subtitle.
    if (isOn(CHAT_CUSTOMIZATION)) {
        FillGrid(*GridLists[0], items.Bubbles, Type::Bubble);
        FillGrid(*GridLists[1], items.FontColors, Type::FontColor);
        LanguageSelector::ShowTexts(*SubTitles[0], Translation::InEveryLanguage("Store-Bubble-Color"));
        LanguageSelector::ShowTexts(*SubTitles[1], Translation::InEveryLanguage("Store-Name-Color"));
        for (const Ref<Label>& subTitle : SubTitles) subTitle->GetNode().SetActive(true);
        title = static_cast<int>(CHAT_CUSTOMIZATION);
    }
    // Called after both grids are queued, so that the first batch counts over the whole page. On
    // the coin and VIP pages the queue is empty and this makes nothing.
    MakeQueuedCells();

    // The item grids are the default; only the coin and VIP pages replace this root. The loop
    // further down then leaves exactly one root active.
    Node* page = GridContent.Get();
    if (isOn(COINS)) {
        BuildCoinsPage();
        page = VerticalList.Get();
        title = static_cast<int>(COINS);
    } else if (isOn(VIP)) {
        BuildVIPPage();
        page = VIPList.Get();
        title = static_cast<int>(VIP);
    }
    for (Node* root : {VIPList.Get(), VerticalList.Get(), GridContent.Get()}) root->SetActive(root == page);
    if (page == GridContent.Get()) {
        // The cells are new: each grid lets them pop in again.
        for (const Ref<GridReveal>& reveal : gridReveal) reveal->ForceReReveal();
    }
    // None of the categories above is on, as after a default setting that is out of range.
    if (!title) {
        StoreItems::ShowText(*CategoryTitle, "");
        return;
    }
    ShowTitle(*title);
}

// The number of the category is part of the translation key and also the index of its toggle, so
// the enumerators cannot be reordered without moving both.
void PVL_StorePanel::ShowTitle(int number) {
    LanguageSelector::ShowTexts(*CategoryTitle,
                                Translation::InEveryLanguage(base::Format("Store-Category-{0}", number)));
}

// Only puts cells in the queue; `MakeQueuedCells` creates them. Owned items come first, cheapest
// first, then the others, dearest first. With owned items at 100 and 300 and others at 200 and
// 500, the grid reads 100, 300, 500, 200.
void PVL_StorePanel::FillGrid(Node& grid, const std::vector<Item>& items, Type type) {
    std::vector<const Item*> byPrice;
    for (const Item& item : items) byPrice.push_back(&item);
    std::ranges::stable_sort(byPrice, std::ranges::greater{}, &Item::Price);
    grid.SetActive(true);
    std::vector<const Item*> owned;
    std::vector<const Item*> others;
    for (const Item* item : byPrice) {
        const bool isOwned = IsOwned(item->Id);
        // An item that is no longer offered stays visible to a player who owns it.
        if (!item->Active && !isOwned) continue;
        (isOwned ? owned : others).push_back(item);
    }
    // Each owned cell goes to the front, so they end up cheapest first.
    std::ranges::reverse(owned);
    owned.insert(owned.end(), others.begin(), others.end());
    const Unlockables& looks = GameStatics::AllData();
    for (const Item* item : owned) {
        const Stats* look = looks.FindStatsObjectWithId(item->Id);
        // Without a look there is nothing to draw, so the item is left out.
        if (!look) continue;
        _pendingCells.push_back({Ref<Node>(&grid), look, *item, type});
    }
}

void PVL_StorePanel::MakeQueuedCells() {
    // A store that is switched off cannot run a step; it makes its page whole.
    if (!GetNode().ActiveInHierarchy()) return MakeCells(_pendingCells.size());
    MakeCells(CellsAtOnce);
    // A page that fits into the first batch starts no step.
    if (_nextPendingCell < _pendingCells.size()) _makingCells = StartStep(MakeCellsOverFrames());
}

// Goes on where the last call stopped and never past the end: with 20 queued and 16 made, a call
// for 8 makes the last 4.
void PVL_StorePanel::MakeCells(std::size_t count) {
    const std::size_t end = std::min(_pendingCells.size(), _nextPendingCell + count);
    for (; _nextPendingCell < end; ++_nextPendingCell) {
        const PendingCell& cell = _pendingCells[_nextPendingCell];
        // The grid is held by a `Ref`, which is tested because it may be gone by the time a later
        // frame gets here.
        if (cell.Grid) AddCell(*cell.Grid, *cell.Look, cell.Entry, cell.Kind);
    }
}

Step PVL_StorePanel::MakeCellsOverFrames() {
    while (_nextPendingCell < _pendingCells.size()) {
        // Waits first, because this frame has already made the opening batch.
        co_await NextFrame();
        MakeCells(CellsEachLaterFrame);
    }
    _pendingCells.clear();
    _nextPendingCell = 0;
}

StoreGridItem& PVL_StorePanel::AddCell(Node& grid, const Stats& look, const Item& item, Type type) {
    auto& cell = Layout::Instantiate<StoreGridItem>("store/item-cell", grid);
    cell.GetNode().Name = "Cell-" + look.Id;
    NameButtons(cell, look.Id);
    cell.SetItemStats(look);
    // The callbacks keep a pointer to the look, which must therefore outlive the cell; it belongs
    // to the game's shared looks. The item is copied, since the queue it came from is cleared.
    const Stats* stats = &look;
    // Selecting and buying lead a player without VIP to the VIP popup when the item is reserved
    // for VIPs. A tap on the cell itself opens the preview in either case.
    cell.SelectButtonCallback = Guard([this, stats, item] {
        if (LockedForPlayer(item)) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
        SetInstantSelect(*stats);
    });
    cell.BuyButtonCallback = Guard([this, stats, item, type] {
        if (LockedForPlayer(item)) return PVL_LevelThreeParent::Instance()->VIPPopup->Show();
        SetInstatRent(item.Price, *stats, type, item.IsPermanent());
    });
    cell.SelectionCallback = Guard([this, stats, item, type] {
        ShowPreviewItem(*stats, item, type);
        ShowHideRentPanel(true);
    });
    // A gift is not equipped after a purchase either, so it is never marked as selected.
    cell.SetIsSelected(type != Type::Gift && StoreItems::IsEquipped(look.Id));
    return cell;
}

// Gives each finished cell its own look again instead of making new cells, so the sequence and the
// scroll position stay. Cells still in the queue read the current selection when they are made.
void PVL_StorePanel::RefreshGridItems() {
    for (const Ref<Node>& grid : GridLists) {
        for (Node* child : grid->Children()) {
            StoreGridItem* cell = child->Get<StoreGridItem>();
            if (!cell || !cell->ItemStats()) continue;
            cell->SetItemStats(*cell->ItemStats());
        }
    }
}

void PVL_StorePanel::BuildCoinsPage() {
    RemoveAdsGameObject->SetActive(false);
    for (const InAppPurchase& pack : PacksOnSale(GameStatics::Data().InAppPurchases)) {
        auto& card = Layout::Instantiate<PVL_CoinsPackage>("store/coin-pack", *CoinPacks);
        card.GetNode().Name = "Pack-" + pack.ProductId;
        card.SetInAppPurchaseStats(pack);
        // Must follow `SetInAppPurchaseStats`, which writes the price of the game data into the
        // same label.
        card.Price->SetText(PriceOf(pack));
        card.ButtonCallback = Guard([this, pack] { BuyPack(pack, false); });
    }
    BuildFeaturedItems();
}

void PVL_StorePanel::BuildFeaturedItems() {
    const ItemData& items = GameStatics::Data().Items;
    int counted = 0;
    for (const FeaturedItem& entry : items.FeaturedItems) {
        if (counted == MostFeaturedItems) break;
        const Item* item = items.FindItemWithIndex(entry.Index, entry.Type);
        // An owned item takes no place, so entries further down the list move up.
        if (!item || IsOwned(item->Id)) continue;
        ++counted;
        const Stats* look = GameStatics::AllData().FindStatsObjectWithId(item->Id);
        if (!look || !item->Active) continue;
        auto& cell = Layout::Instantiate<StoreGridItem>("store/item-cell", *FeaturedGridList);
        cell.GetNode().Name = "Featured-" + look->Id;
        NameButtons(cell, "Featured-" + look->Id);
        cell.SetItemStats(*look);
        // Owned items were left out above, so none of these can be the equipped one.
        cell.SetIsSelected(false);
        const Type type = entry.Type;
        cell.SelectionCallback = Guard([this, look, item = *item, type] {
            ShowPreviewItem(*look, item, type);
            ShowHideRentPanel(true);
        });
        // A featured item is bought from its preview.
        cell.BuyButtonCallback = cell.SelectionCallback;
    }
    // When nothing is left to feature, for example because the player owns it all, the heading
    // goes together with the row.
    FeaturedTitle->SetActive(counted > 0);
    FeaturedGridList->SetActive(counted > 0);
}

void PVL_StorePanel::BuildVIPPage() {
    for (const VIPPurchase& pack : PacksOnSale(GameStatics::Data().VIPPurchases)) {
        auto& card = Layout::Instantiate<PVL_VIPPackge>("store/vip-pack", *VIPPackagesHolder);
        card.GetNode().Name = "Pack-" + pack.ProductId;
        card.SetPackageStats(pack);
        card.Price->SetText(PriceOf(pack));
        card.ButtonCallback = Guard([this, pack] { BuyPack(pack, true); });
    }
}

void PVL_StorePanel::BuyPack(const PurchaseBase& pack, bool isVip) {
    DebugLogger.Log("SwitchItemGroups: (IAP) Trying to buy " + pack.ProductId);
    GenericPopUp::ShowLoading(0.85f);
    Purchaser& purchaser = *Purchaser::Instance();
    // Both callbacks are in place before `BuyProductID` starts, so that the answer finds them.
    purchaser.SuccessfulPurchaseCallback = [] { GenericPopUp::HideLoading(); };
    if (isVip) {
        // Read before the purchase, because afterwards the stats may already say VIP. The reveal
        // is for players who become VIP, not for those who extend it.
        const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
        purchaser.SuccessfulPopupCallback = [wasVip] {
            const auto layer = PVL_LevelThreeParent::Instance();
            if (wasVip || !layer || !layer->VIPReveal || layer->VIPReveal->IsShowing()) return;
            layer->VIPReveal->Show();
        };
    }
    purchaser.BuyProductID(pack.ProductId);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
}

// `newValue` is only the coins; the VIP status comes from the current stats.
void PVL_StorePanel::UpdateStoreCoins(std::int64_t newValue) {
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    // An earlier countdown has to end first, or two steps would write to the same label.
    _vipCountdown.Stop();
    if (stats.IsVIP()) {
        // Days as a fraction: 3.2 days left are shown as 4 whole days, while 2.5 days go to the
        // countdown.
        const double daysLeft = (stats.VIPUntil - JDateTime::Now()).TotalSeconds() / 86'400;
        if (daysLeft < VipCountdownDays) {
            vipEndDate = stats.VIPUntil;
            // While the tab is closed no step starts; `OnEnable` calls this again and starts it
            // then.
            if (GetNode().ActiveInHierarchy()) _vipCountdown = StartStep(VIPCountdown());
        } else {
            StoreItems::ShowFollowing(*StoreVIPUntil, [days = static_cast<int>(std::ceil(daysLeft))] {
                return Extensions::ToDaysFormat(days);
            });
        }
    } else {
        LanguageSelector::ShowTexts(*StoreVIPUntil, Translation::InEveryLanguage("Not-VIP"));
    }
    StoreFullStoreCoins->SetText(Extensions::ToFullFormat(newValue));
}

Step PVL_StorePanel::VIPCountdown() {
    for (;;) {
        const TimeSpan left = vipEndDate - JDateTime::Now();
        const double minutes = left.TotalSeconds() / 60;
        // The less time is left, the finer the display. In the last hour it changes every second.
        // With 90 minutes left it shows hours and minutes and is renewed each minute, until it
        // falls below 60 and the seconds appear.
        if (minutes < 60) {
            StoreItems::ShowTimeLeft(*StoreVIPUntil, vipEndDate, "{2:D2}m {3:D2}s");
            // Once it has run out the player is no longer VIP, which the next stats will say.
            if (left.Milliseconds <= 0) co_return;
            co_await RealSeconds(1);
        } else if (minutes < 120) {
            StoreItems::ShowTimeLeft(*StoreVIPUntil, vipEndDate, "{1:D2}h {2:D2}m");
            co_await RealSeconds(60);
        } else {
            StoreItems::ShowTimeLeft(*StoreVIPUntil, vipEndDate,
                                     left.Days() >= 1 ? "{0:D1}d {1:D2}h {2:D2}m" : "{1:D2}h {2:D2}m");
            // With two hours or more left the text is written once and the step ends; the next
            // `UpdateStoreCoins` writes it anew.
            co_return;
        }
    }
}

void PVL_StorePanel::UpdateToggleIcons() {
    const Unlockables& looks = GameStatics::AllData();
    const ItemSelection& selection = GameStatics::Instance()->ItemSelection();
    // A player who has chosen nothing sees the default striker, and the pucks below work the same
    // way. If an id has no look, the picture stays as it was.
    if (const auto* striker = looks.Find<StrikerStats>(selection.Striker().empty() ? "Striker_Default_0"
                                                                                   : selection.Striker())) {
        ToggleStrikerImage->SetSprite(striker->Sprite);
        ToggleStrikerHighlightColor->SetColor(striker->HighlightColor);
    }
    if (const auto* pucks =
            looks.Find<PucksStats>(selection.Pucks().empty() ? "Puck_Default_0" : selection.Pucks())) {
        ToggleBlackPuckImage->SetSprite(pucks->BlackSprite);
        ToggleWhitePuckImage->SetSprite(pucks->WhiteSprite);
        ToggleRedPuckImage->SetSprite(pucks->RedSprite);
    }
    const FrameStats* frame = nullptr;
    // Without VIP the icon is the first frame, whatever is selected. A VIP sees the selected frame
    // or, with none selected, the one at index 7, provided the list is that long.
    if (!PelvarPlayer::LocalStats().IsVIP()) {
        frame = looks.Frames.empty() ? nullptr : &looks.Frames.front();
    } else if (!selection.Frames().empty()) {
        frame = looks.Find<FrameStats>(selection.Frames());
    } else if (looks.Frames.size() > 7) {
        frame = &looks.Frames[7];
    }
    if (frame) ToggleFrameImage->SetSprite(frame->Frame);
}

void PVL_StorePanel::ShowOffer(const MergedOffer& offer, JDateTime endDate) {
    // Made once and then kept, so a later offer only replaces what the card shows.
    if (!_featuredCard)
        _featuredCard = &Layout::Instantiate<PVL_SmallOffer>("store/small-offer", *FeaturedOffer);
    // Filled while its slot is off, so that it meets its offer when it is first switched on.
    FeaturedOffer->SetActive(false);
    _featuredCard->SetOffer(offer, endDate);
    FeaturedOffer->SetActive(true);
    // Every offer is listed on the coupons screen.
    MoreOffers->SetActive(true);
    MoreOffersButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelTwoParent::Instance()->CouponsPanel->Show();
    });
}

// Null until the first offer has been shown.
PVL_SmallOffer* PVL_StorePanel::FeaturedCard() const {
    return _featuredCard.Get();
}

// Only hides the slot; the card stays for the next `ShowOffer`.
void PVL_StorePanel::RemoveOffer() {
    FeaturedOffer->SetActive(false);
    MoreOffers->SetActive(false);
}

void PVL_StorePanel::ShowPreviewItem(const Stats& stats, const Item& item, Type type) {
    if (StoreItemDetail* preview = Preview()) preview->ShowPreviewItem(stats, item, type);
}

void PVL_StorePanel::ShowHideRentPanel(bool show) {
    if (StoreItemDetail* preview = Preview()) preview->ShowHideRentPanel(show);
}

void PVL_StorePanel::ShowPowderPreview(const PowderBottleItem& bottle) {
    if (StoreItemDetail* preview = Preview()) preview->ShowPowderPreview(bottle);
}

void PVL_StorePanel::SetInstantSelect(const Stats& itemStats) {
    GameStatics::GeneralDebugLogger.Log("SwitchItemGroups: (Rental) Selecting " + itemStats.Id);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreSelectItem);
    // Comes before the two refreshes, which read the new selection. Ownership has not changed, so
    // the cells keep their places and no rebuild is needed.
    StoreItems::Equip(itemStats);
    UpdateToggleIcons();
    RefreshGridItems();
}

void PVL_StorePanel::SetInstatRent(float price, const Stats& stats, Type type, bool isPermanent) {
    GameStatics::GeneralDebugLogger.Log("SwitchItemGroups: (Rental) Trying to rent " + stats.Id);
    const Stats* look = &stats;
    // The preview closes only once the question is on the screen; if the coins do not reach, it
    // stays open. The callback keeps a pointer to the look until the server answers, so the look
    // must live that long.
    if (ItemPurchase::OfferRent(price, stats, type, isPermanent,
                                Guard([this, look, type](const auto&) { Bought(*look, type); })))
        ShowHideRentPanel(false);
}

// Runs when the entry is already in the inventory, so the rebuild places the item among the owned
// ones.
void PVL_StorePanel::Bought(const Stats& stats, Type type) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
    ItemPurchase::LogBought(stats.Id, true);
    // Equipped before the rebuild, so that the new cell is marked as selected at once.
    if (type != Type::Gift) StoreItems::Equip(stats);
    SwitchItemGroups(true);
    GenericPopUp::ShowMessage("Rent-Success-Title", "Rent-Success-Message");
    UpdateToggleIcons();
}

}  // namespace Pelvar
