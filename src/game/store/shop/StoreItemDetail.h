#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/foundation/Unlockables.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/ItemData.h"
#include "records/PlayerInventory.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// The preview of one item that slides up over the store: its look, and the way to rent, buy or equip it, or
/// to buy a bottle of powder. It lies outside the store's tabs, since the profile tab opens it too:
/// `PVL_LevelThreeParent::Instance()->StoreItemDetail->ShowPreviewItem(...)`.
class StoreItemDetail : public PVL_LevelThreePanel {
public:
    Element<Image> SponserLogo{this, "SponserLogo"};
    Elements<Node> DetailNonVIPElements{this, "DetailStandardBadge"};
    Elements<Node> DetailVIPElements{this, "DetailVIPBadge"};
    Element<Node> ItemDetailGameObject{this, "ItemDetailGameObject"};
    Element<Image> ItemDetailImage{this, "ItemDetailImage"};
    Element<Node> StrikerDetailGameObject{this, "StrikerDetailGameObject"};
    Element<Image> StrikerDetailImage{this, "StrikerDetailImage"};
    Element<Image> StrikerDetailHighlight{this, "StrikerDetailHighlight"};
    Element<Node> PucksDetailGameObject{this, "PucksDetailGameObject"};
    Element<Image> WhitePuckDetailImage{this, "WhitePuckDetailImage"};
    Element<Image> BlackPuckDetailImage{this, "BlackPuckDetailImage"};
    Element<Image> RedPuckDetailImage{this, "RedPuckDetailImage"};
    Element<PVL_PlayerPicture> FrameDetailPlayerPicture{this, "FrameDetailPlayerPicture"};
    Element<Node> ChatBubbleDetailGameObject{this, "ChatBubbleDetailGameObject"};
    Element<Shine> LocalBubbleShine{this, "LocalBubbleOutline"};
    Element<Shine> ForeignBubbleShine{this, "ForeignBubbleOutline"};
    Element<Image> LocalBubbleOutline{this, "LocalBubbleOutline"};
    Element<Image> ForeignBubbleOutline{this, "ForeignBubbleOutline"};
    Element<Label> LocalName{this, "LocalName"};
    Element<Label> ForeignName{this, "ForeignName"};
    Element<Node> NotRentedGameObject{this, "NotRentedGameObject"};
    Element<Label> ItemDetails{this, "ItemDetails"};
    Element<Label> ItemLimitedDetails{this, "ItemLimitedDetails"};
    Element<Button> ItemRentButton{this, "ItemRentButton"};
    Element<Label> ItemRentButtonText{this, "ItemRentButton/Label"};
    Element<Node> RentedGameObject{this, "RentedGameObject"};
    Element<Label> RentTimeout{this, "RentTimeout"};
    Element<Button> ItemSelectButton{this, "ItemSelectButton"};
    Element<Label> ItemSelectButtonText{this, "ItemSelectButton/Label"};
    Element<Node> PowderGameObject{this, "PowderGameObject"};
    Element<Label> PowderDetails{this, "PowderDetails"};
    Element<Button> BuyPowderButton{this, "BuyPowderButton"};

    /// Fills the preview; `ShowHideRentPanel(true)` then opens it.
    void ShowPreviewItem(const Stats& stats, const Item& item, Stats::Type type);
    void ShowHideRentPanel(bool show);
    /// Opens the home scene's preview on the striker or the pucks that a player plays with (the defaults when
    /// the ids are empty). Nothing when the scene has no preview or the look is unknown.
    static void PreviewInUse(Stats::Type type, const std::string& strikerId, const std::string& pucksId);
    /// Fills and opens the preview of a bottle.
    void ShowPowderPreview(const PowderBottleItem& bottle);

private:
    void ShowLook(const Stats& stats, Stats::Type type);
    void ShowOwned(const InventoryItem& owned);
    void ShowNotOwned();
    void Equip();
    void Rent();
    void BuyPowder(const PowderBottleItem& bottle);
    Step CountDown(JDateTime end);
    /// Closes it as the back key would, so that no handler of it stays on the stack.
    void Close();

    const Stats* _selectedStats = nullptr;
    Item _selectedItem;
    Stats::Type _selectedStatsType = Stats::Type::Board;
    Job _timeLeft;
    /// Of the rental shown.
    std::optional<JDateTime> _rentalEnd;
};

}  // namespace Pelvar
