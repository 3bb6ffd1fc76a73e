#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Prelude.h"
#include "game/foundation/Unlockables.h"
#include "game/ui/motion/GridReveal.h"
#include "records/ItemData.h"
#include "records/JDateTime.h"
#include "records/Purchases.h"

namespace Pelvar {

class StoreGridItem;
class PVL_SmallOffer;
struct MergedOffer;

/// The item store, one of the five tabs: eight categories of VIP packs, coin packs and powder, and the items
/// bought or rented with coins, which it also equips. A page is built from scratch at every switch.
class PVL_StorePanel : public Component {
public:
    /// Also the numbers of the category titles.
    enum class CATEGORIES { VIP, COINS, AVATARS, STRIKERS, PUCKS, GIFTS, FRAMES, CHAT_CUSTOMIZATION };
    static constexpr int CategoryCount = 8;
    static constexpr HvDebugLogger DebugLogger{"[PVL_StorePanel]:"};

    /// The home scene's store, if it has one.
    static PVL_StorePanel* Find();
    /// Whether the store tab is what the player sees.
    static bool IsOpen();
    /// After a purchase or a choice elsewhere: rebuilds the page, or refreshes its cells, and the icons.
    static void AfterChange(bool rebuild);
    /// The profile tab shows what is equipped.
    static void SetCloudSelectionSuccess();

    Element<Label> StoreVIPUntil{this, "StoreVIPUntil"};
    Element<Label> StoreFullStoreCoins{this, "StoreFullStoreCoins"};
    Elements<Toggle> CategoryToggles{this,
                                     "VIPToggle CoinsPowderToggle AvatarsToggle StrikersToggle PucksToggle "
                                     "GiftsToggle FramesToggle ChatCustomizationToggle"};
    Element<Image> ToggleStrikerImage{this, "ToggleStrikerImage"};
    Element<Image> ToggleStrikerHighlightColor{this, "ToggleStrikerHighlightColor"};
    Element<Image> ToggleBlackPuckImage{this, "ToggleBlackPuckImage"};
    Element<Image> ToggleWhitePuckImage{this, "ToggleWhitePuckImage"};
    Element<Image> ToggleRedPuckImage{this, "ToggleRedPuckImage"};
    Element<Image> ToggleFrameImage{this, "ToggleFrameImage"};
    Element<Label> CategoryTitle{this, "CategoryTitle"};
    Elements<Label> SubTitles{this, "SubTitle0 SubTitle1"};
    Element<ScrollView> MainScroll{this, "MainScroll"};
    Element<Node> VIPList{this, "VIPList"};
    Element<Node> VerticalList{this, "VerticalList"};
    Element<Node> GridContent{this, "GridContent"};
    Elements<Node> GridLists{this, "Grid0 Grid1"};
    Element<Node> CoinPacks{this, "CoinPacks"};
    Element<Node> FeaturedTitle{this, "FeaturedTitle"};
    Element<Node> FeaturedGridList{this, "FeaturedGridList"};
    Element<Node> VIPPackagesHolder{this, "VIPPackagesHolder"};
    Element<Node> FeaturedOffer{this, "FeaturedOffer"};
    Element<Node> MoreOffers{this, "MoreOffers"};
    Element<Button> MoreOffersButton{this, "MoreOffers"};
    Element<Node> RemoveAdsGameObject{this, "RemoveAdsGameObject"};
    Element<Label> RemoveAdsPrice{this, "RemoveAdsPrice"};
    Element<Button> RemoveAdsButton{this, "RemoveAdsButton"};
    Elements<Button> PowderButtons{this, "PowderSmallButton PowderMediumButton PowderLargeButton"};
    Elements<Label> PowderCaptions{this, "PowderSmallCaption PowderMediumCaption PowderLargeCaption"};
    Elements<Label> PowderPrices{this, "PowderSmallPrice PowderMediumPrice PowderLargePrice"};

    /// Back to the default category of the remote configuration.
    void Init();
    void NavToCategory(CATEGORIES category);
    /// Builds the page of the category that is on; nothing when `active` is false.
    void SwitchItemGroups(bool active);
    void RefreshGridItems();
    void UpdateStoreCoins(std::int64_t newValue);
    void UpdateToggleIcons();
    /// The featured special offer, on a card that stays for the next one.
    void ShowOffer(const MergedOffer& offer, JDateTime endDate);
    /// The special offer's card goes.
    void RemoveOffer();
    PVL_SmallOffer* FeaturedCard() const;

    void ShowPreviewItem(const Stats& stats, const Item& item, Stats::Type type);
    void ShowHideRentPanel(bool show);
    void ShowPowderPreview(const PowderBottleItem& bottle);
    /// Equips an owned item from its cell.
    void SetInstantSelect(const Stats& itemStats);
    /// Rents or buys from a cell, once the player has confirmed.
    void SetInstatRent(float price, const Stats& stats, Stats::Type type, bool isPermanent);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Prepare();
    void DestroyPreviousItems();
    /// A cell that is still to be made.
    struct PendingCell {
        Ref<Node> Grid;
        const Stats* Look;
        Item Entry;
        Stats::Type Kind;
    };

    /// Queues the cells of one catalogue list: owned first, cheapest first, then the rest, dearest first.
    void FillGrid(Node& grid, const std::vector<Item>& items, Stats::Type type);
    /// Makes a screenful of the queued cells now and the rest a few a frame, so that a long list does not
    /// hold up the frame that opens it.
    void MakeQueuedCells();
    /// Makes up to `count` queued cells, in order.
    void MakeCells(std::size_t count);
    Step MakeCellsOverFrames();
    StoreGridItem& AddCell(Node& grid, const Stats& look, const Item& item, Stats::Type type);
    void BuildCoinsPage();
    void BuildFeaturedItems();
    void BuildVIPPage();
    void BuyPack(const PurchaseBase& pack, bool isVip);
    void ShowTitle(int number);
    void GrantLeaderboardFrame();
    Step VIPCountdown();
    void Bought(const Stats& stats, Stats::Type type);

    /// The reveal of each grid list, collected on first need.
    std::vector<Ref<GridReveal>> gridReveal;
    bool _manualToggle = false;
    JDateTime vipEndDate;
    Job _vipCountdown;
    std::vector<PendingCell> _pendingCells;
    std::size_t _nextPendingCell = 0;
    Job _makingCells;
    bool _started = false;
    Ref<PVL_SmallOffer> _featuredCard;
};

}  // namespace Pelvar
