#pragma once

#include <optional>
#include <vector>

#include "game/modes/vip/PVL_VIPInviteRow.h"
#include "game/modes/vip/VipLobbyFilters.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

class PVL_CaptureForShare;
class PVL_VIPRoom;
class PVL_VIPWaitingPanel;

/// The VIP lobby: the live list of VIP rooms, filtered by game type, table and privacy, a search by room id,
/// quick join, and making a public or private room. A joined room shows as the room view, which holds the
/// waiting panel. All choices sit in one bottom popup whose content follows its type.
class PVL_VIPLobby final : public PVL_LevelTwoPanel {
public:
    enum class PopupType { Filter, Room, CreateRoom, Invites, QuickJoin, None };

    PopupType CurrentPopupType = PopupType::None;

    /// Opens the lobby; its back action leaves the room service.
    void ShowLobby();
    /// Opens the lobby for a room named by a link or an invitation, which is then joined.
    void ShowForRoom();
    /// Takes up a room named by a link, 1.5 s after the home screen opened: VIP members go to that room,
    /// others are offered the membership.
    static void CheckRoomLink();

    void ShowPopup(PopupType popupType);
    void HidePopup();
    /// Rebuilds the rows; `calledByRooms` for a change of the room service, at most once every 10 s.
    void TurnOnRoomsWithFilters(bool calledByRooms);
    void ShowPasswordPopup(const VipRoom::Listing& room);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Card {
        /// Nothing for the card of every table.
        std::optional<PVL_Tier> Table;
    };

    void Bind();
    void ShowRoom();
    void CloseRoom(bool started);
    void ClearRooms();
    void AddRoom(const VipRoom::Listing& room);
    void Search();
    void EnterRoom(const VipRoom::Listing& room);
    void EnterPassword();
    void ShareRoom();

    /// The room view's invite list, after the friends' states are fresh.
    void ShowInvites();
    /// The friends who are online and VIP, each with an invite button.
    void PopulateOnlineFriendsVip();
    /// Judged on the friend's state at the tap.
    void InviteFriend(const PVL_VIPInviteRow::Profile& chosen);
    void SetInvite(const PlayerMiniProfile& chosen);

    void SetCards();
    void SwitchTiers(int nextIndex);
    void ShowCard();
    /// The game type that the toggles choose for a room to make or to find.
    void ReadToggles();
    bool ChoosesPrivate() const;
    void DrawSecret();
    void QuickJoin();
    void CreateRoom();
    /// A table for a quick join that the coins cover, selecting the dearest one for all tables when needed.
    bool CanSelectTier();

    Element<InputField> SearchInput{this, "VipSearchInput"};
    Element<Button> SearchButton{this, "VipSearchButton"};
    Element<Button> RefreshButton{this, "VipRefresh"};
    Element<Button> FilterButton{this, "VipFilter"};
    Element<Button> QuickJoinButton{this, "VipQuickJoin"};
    Element<Button> CreateRoomButton{this, "VipCreateRoom"};
    Element<ScrollView> Rooms{this, "VipRoomList"};
    Element<Node> NoRoomFound{this, "VipNoRoomFound"};
    Element<Node> NoRooms{this, "VipNoRooms"};

    Element<Node> PopupHolder{this, "VipPopup"};
    Element<Button> PopupBackButton{this, "VipPopupBack"};
    Element<Node> PopupRect{this, "VipPopupSheet"};
    Element<Label> PopupTitle{this, "VipPopupTitle"};
    Element<Node> ModeLabel{this, "VipModesLabel"};
    Element<Node> ModeRow{this, "VipModes"};
    Elements<Toggle> GameModesToggle{this, "VipModeAll VipModeTwo VipModeFree VipModeTeams"};
    Element<Node> PrivacyRow{this, "VipPrivacy"};
    Elements<Toggle> RoomPrivacyToggle{this, "VipPrivacyAll VipPrivacyPublic VipPrivacyPrivate"};
    Element<Node> TablesRow{this, "VipTables"};
    Element<Button> TiersPrevButton{this, "VipTablePrev"};
    Element<Button> TiersNextButton{this, "VipTableNext"};
    Element<Label> TableName{this, "VipTableName"};
    Element<Node> TableStakes{this, "VipTableStakes"};
    Element<Label> TableStake{this, "VipTableStake"};
    Element<Label> TablePrize{this, "VipTablePrize"};
    Element<Node> RoomSecretGameobject{this, "VipSecretBox"};
    Element<Label> RoomSecretText{this, "VipSecretText"};
    Element<Button> FilterApplyButton{this, "VipFilterApply"};
    Element<Button> FilterResetButton{this, "VipFilterReset"};
    Element<Button> CreateRoomPopupButton{this, "VipCreateConfirm"};
    Element<Button> JoinButton{this, "VipJoinConfirm"};
    Element<Node> InvitesHolder{this, "VipInvites"};
    Element<ScrollView> InviteList{this, "VipInviteList"};
    Element<Node> VipNoOnlineFriends{this, "VipNoOnlineFriends"};

    Element<Node> RoomView{this, "VipRoomView"};
    Element<PVL_VIPWaitingPanel> VIPWaitingPanel{this, "VipRoomView"};
    /// On the home scene, not in the lobby's own file.
    Element<PVL_CaptureForShare> CaptureForShare{this, "/VipInviteCardCanvas", Presence::Optional};

    Element<Node> PasswordPopup{this, "VipPasswordPopup"};
    Element<InputField> PasswordInput{this, "VipPasswordInput"};
    Element<Button> EnterRoomButton{this, "VipPasswordEnter"};
    Element<Button> PasswordCloseButton{this, "VipPasswordClose"};

    VipLobbyFilters FilteredData;
    /// The filter popup's choices until they are applied.
    VipLobbyFilters _pending;
    std::vector<Card> _cards;
    int _currentIndex = 0;
    /// The code of a private room to make, drawn when private is chosen and shown before the room is made.
    int _roomPassword = VipRoom::PublicPassword;
    /// Engine time of the last rebuild for the room service; 0 = never.
    double LastAutomaticRoomUpdate = 0;
    bool _rebuildDue = false;
    std::vector<Ref<PVL_VIPRoom>> ListOfRooms;
    std::vector<Ref<PVL_VIPInviteRow>> InviteRows;
    std::optional<VipRoom::Listing> _passwordRoom;
    bool _bound = false;
};

}  // namespace Pelvar
