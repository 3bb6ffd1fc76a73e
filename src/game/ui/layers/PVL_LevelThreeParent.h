/*
 * Holds the slots through which the home scene's popups are reached, and tracks which of them are
 * open. Two records are kept for different ends: `_panelsOrder` follows opens and closes and
 * decides whether the lower layers are drawn, while `_isAnyShowing` is gathered from the popups'
 * own flags and drives the blur. `PVL_LevelThreePanel` updates both as it shows and hides.
 */
#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "game/ui/layers/ScreenSlot.h"

namespace Pelvar {

// Declarations are enough to name the types in the slots. Code that uses a popup's members must
// include that popup's own header.
class GameInvitesTester;
class PVL_AlbumEditor;
class PVL_AlbumViewer;
class PVL_BlockList;
class PVL_ChallengePanel;
class PVL_EditPlayerDetails;
class PVL_EventLeaderboard;
class PVL_ExtraRewards;
class PVL_GameInvitePanel;
class PVL_GamePlayMode;
class PVL_LeaderBoardWinners;
class PVL_MiniProfile;
class PVL_NewsPanel;
class PVL_OffersPanel;
class PVL_OnlineFriendsPopup;
class PVL_OutOfGold;
class PVL_OutOfPowder;
class PVL_RateUsPopup;
class PVL_ReachedFriendsLimit;
class PVL_ReceiveGiftsPanel;
class PVL_ReferralPopup;
class PVL_RerentPopup;
class PVL_SelectTierPopup;
class PVL_VIPPopup;
class PVL_VIPReveal;
class PVL_WaitingForPlayersPanel;
class PVL_WatchAdPopup;
class StoreItemDetail;

/// The top layer of the home scene: the popups that slide up over a dimmed background.
class PVL_LevelThreeParent : public Instancer<PVL_LevelThreeParent> {
public:
    // On only with effects enabled and a counted popup showing.
    Element<Node> Blur{this, "LevelThreeBlur"};

    ScreenSlot<PVL_MiniProfile> MiniProfile{this};
    ScreenSlot<PVL_WaitingForPlayersPanel> WaitingForPlayersPanel{this};
    ScreenSlot<PVL_GameInvitePanel> GameInvitePanel{this};
    ScreenSlot<PVL_OnlineFriendsPopup> OnlineFriendsPanel{this};
    ScreenSlot<PVL_OutOfGold> OutOfGoldPanel{this};
    ScreenSlot<PVL_OutOfPowder> OutOfPowderPanel{this};
    ScreenSlot<PVL_ReceiveGiftsPanel> ReceiveGiftsPanel{this};
    ScreenSlot<PVL_RateUsPopup> RateUsPopup{this};
    ScreenSlot<PVL_WatchAdPopup> WatchAdPopup{this};
    ScreenSlot<PVL_ChallengePanel> ChallengePanel{this};
    ScreenSlot<PVL_EditPlayerDetails> EditPlayerDetails{this};
    ScreenSlot<PVL_LeaderBoardWinners> LeaderBoardWinners{this};
    ScreenSlot<PVL_NewsPanel> NewsPanel{this};
    // The one type that `RefreshAnyShowing` does not count. While it shows alone, `IsAnyShowing`
    // and `CoversScreen` return false, though `_panelsOrder` still makes no exception for it.
    ScreenSlot<PVL_ExtraRewards> ExtraRewardsPanel{this};
    ScreenSlot<PVL_ReferralPopup> ReferralPopup{this};
    ScreenSlot<PVL_SelectTierPopup> SelectTierPopup{this};
    ScreenSlot<PVL_GamePlayMode> GamePlayModePanel{this};
    ScreenSlot<PVL_ReachedFriendsLimit> ReachedFriendsLimit{this};
    ScreenSlot<PVL_OffersPanel> OffersPanel{this};
    ScreenSlot<PVL_RerentPopup> RerentPopup{this};
    ScreenSlot<PVL_AlbumViewer> AlbumViewer{this};
    ScreenSlot<PVL_AlbumEditor> AlbumEditor{this};
    ScreenSlot<PVL_VIPPopup> VIPPopup{this};
    ScreenSlot<PVL_BlockList> BlockList{this};
    ScreenSlot<PVL_VIPReveal> VIPReveal{this};
    ScreenSlot<PVL_EventLeaderboard> EventLeaderboard{this};
    /// A developer's screen, which the driver opens.
    ScreenSlot<GameInvitesTester> InvitesTester{this};
    /// The store's preview of an item.
    ScreenSlot<Pelvar::StoreItemDetail> StoreItemDetail{this};

    /// Records that `popup` opens or, given nothing, that the newest one closes.
    static void UpdateShowing(PVL_LevelThreePanel* popup);
    /// `IsAnyShowing`, and false in a scene without this layer.
    static bool CoversScreen();

    // The result of the last `RefreshAnyShowing`, not a fresh look at the popups, so whatever
    // changes a popup's flag has to refresh it, as `SetIsShowing` does.
    bool IsAnyShowing() const { return _isAnyShowing; }
    void RefreshAnyShowing();
    void CheckEffectsSettings();

    void Start() override;

private:
    // Node names, the newest last. Being copies, they do not depend on the popups staying alive.
    std::vector<std::string> _panelsOrder;
    // Turns false later than `_panelsOrder` empties: when the only popup hides, the order is empty
    // as its slide starts, and this changes when the slide ends.
    bool _isAnyShowing = false;
};

}  // namespace Pelvar
