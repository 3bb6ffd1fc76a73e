/*
 * Runs the VIP lobby: the list of rooms, the popups to filter, create, quick join and invite, the
 * code entry, and the view of the joined room. Bind connects the buttons and the room manager's
 * events once; room changes flow through TurnOnRoomsWithFilters into reused rows. CurrentPopupType
 * says what is open, and decides whether a choice goes to the pending filters or to the hub and
 * the match in hand. Joining only asks the manager: ShowRoom runs when RoomJoined is raised, and
 * CloseRoom when RoomLeft is.
 */
#include "game/modes/vip/PVL_VIPLobby.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/core/Time.h"
#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/vip/PVL_CaptureForShare.h"
#include "game/modes/vip/PVL_VIPInviteRow.h"
#include "game/modes/vip/PVL_VIPRoom.h"
#include "game/modes/vip/PVL_VIPWaitingPanel.h"
#include "game/modes/vip/VipShare.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Sharing.h"
#include "hosted/rooms/RoomClient.h"
#include "records/FindBy.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPLobby);

namespace {

constexpr double AutomaticUpdateSeconds = 10;
constexpr float LinkDelaySeconds = 1.5f;

using GameModeFilter = VipLobbyFilters::GameModeFilter;
using SecurityFilter = VipLobbyFilters::SecurityFilter;

PhotonManager& Hub() {
    return *PhotonManager::Instance();
}

const std::vector<PVL_Tier>& VipTables() {
    return GameStatics::Data().VIPTiers;
}

bool IsVip() {
    return PelvarPlayer::LocalStats().IsVIP();
}

void OfferMembership() {
    PVL_LevelThreeParent::Instance()->VIPPopup->Show();
}

void OutOfCoins() {
    PVL_LevelThreeParent::Instance()->OutOfGoldPanel->Show();
}

void GoBack() {
    BackManager::Instance().Back();
}

// The toggles run all, two players, free for all, teams.
int ToggleOf(GamePlayType type) {
    switch (type) {
        case GamePlayType::Default: return 1;
        case GamePlayType::FreeForAll: return 2;
        case GamePlayType::Teams: return 3;
    }
    return 1;
}

int ToggleOf(GameModeFilter filter) {
    switch (filter) {
        case GameModeFilter::All: return 0;
        case GameModeFilter::TwoPlayers: return 1;
        case GameModeFilter::FreeForAll: return 2;
        case GameModeFilter::Teams: return 3;
    }
    return 0;
}

constexpr GameModeFilter FilterOfToggle[] = {GameModeFilter::All, GameModeFilter::TwoPlayers,
                                             GameModeFilter::FreeForAll, GameModeFilter::Teams};
// The first entry only keeps the indexes in step: ReadToggles leaves the hub's game type alone
// when the toggle for all is on.
constexpr GamePlayType TypeOfToggle[] = {GamePlayType::Default, GamePlayType::Default,
                                         GamePlayType::FreeForAll, GamePlayType::Teams};

int OnToggle(const Elements<Toggle>& toggles) {
    // Searched from the end, so of two toggles that are on the later wins; 0 also stands for none
    // on.
    for (int i = std::ssize(toggles) - 1; i >= 0; --i) {
        if (toggles[i]->IsOn()) return i;
    }
    return 0;
}

}  // namespace

void PVL_VIPLobby::Awake() {
    Bind();
}

void PVL_VIPLobby::Bind() {
    // Awake and ShowLobby both call this, and the handlers joined with Add would run twice if they
    // were added twice.
    if (std::exchange(_bound, true)) return;
    if (const auto vip = VIPPhotonManager::Instance()) {
        vip->RoomListChanged.Add(*this, [this] { TurnOnRoomsWithFilters(true); });
        vip->RoomJoined.Add(*this, [this] { ShowRoom(); });
        vip->RoomLeft.Add(*this, [this](bool started) { CloseRoom(started); });
    }
    SearchButton->OnClick.Replace(*this, [this] {
        if (!SearchInput->Text().empty()) SearchInput->Focus();
        Search();
    });
    SearchInput->OnValueChanged.Replace(*this, [this](const std::string&) { Search(); });
    RefreshButton->OnClick.Replace(*this, [this] {
        // Cleared without notice, since the change handler would run Search and build the list
        // once more.
        SearchInput->SetTextWithoutNotify("");
        TurnOnRoomsWithFilters(false);
    });
    FilterButton->OnClick.Replace(*this, [this] { ShowPopup(PopupType::Filter); });
    QuickJoinButton->OnClick.Replace(*this, [this] {
        if (!IsVip()) return OfferMembership();
        ShowPopup(PopupType::QuickJoin);
    });
    CreateRoomButton->OnClick.Replace(*this, [this] {
        if (!IsVip()) return OfferMembership();
        ShowPopup(PopupType::CreateRoom);
    });
    PopupBackButton->OnClick.Replace(*this, GoBack);
    FilterApplyButton->OnClick.Replace(*this, [this] {
        FilteredData.GameMode = _pending.GameMode;
        FilteredData.Privacy = _pending.Privacy;
        FilteredData.TierId = _pending.TierId;
        TurnOnRoomsWithFilters(false);
    });
    FilterResetButton->OnClick.Replace(*this, [this] {
        FilteredData.GameMode = GameModeFilter::All;
        FilteredData.Privacy = SecurityFilter::All;
        FilteredData.TierId.clear();
        GoBack();
    });
    CreateRoomPopupButton->OnClick.Replace(*this, [this] { CreateRoom(); });
    JoinButton->OnClick.Replace(*this, [this] { QuickJoin(); });
    for (const auto& toggle : GameModesToggle) {
        toggle->OnValueChanged.Replace(*this, [this](bool on) {
            // A change of choice may raise both an off and an on; only the toggle that turns on
            // causes a reading.
            if (on) ReadToggles();
        });
    }
    for (const auto& toggle : RoomPrivacyToggle) {
        toggle->OnValueChanged.Replace(*this, [this](bool on) {
            if (on) ReadToggles();
        });
    }
    for (const auto& [button, step] : {std::pair{TiersPrevButton.Get(), -1}, {TiersNextButton.Get(), 1}}) {
        button->OnClick.Replace(*this, [this, step] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
            SwitchTiers(_currentIndex + step);
        });
    }
    VIPWaitingPanel->LeaveButton->OnClick.Replace(*this, GoBack);
    VIPWaitingPanel->ShareButton->OnClick.Replace(*this, [this] { ShareRoom(); });
    VIPWaitingPanel->InviteButton->OnClick.Replace(*this, [this] { ShowInvites(); });
    EnterRoomButton->OnClick.Replace(*this, [this] { EnterPassword(); });
    PasswordCloseButton->OnClick.Replace(*this, GoBack);
    PasswordInput->OnSubmit.Replace(*this, [this](const std::string&) { EnterPassword(); });
}

void PVL_VIPLobby::ShowLobby() {
    if (IsShowing()) return;
    // Zero lifts the ten-second wait for the first room change after opening.
    LastAutomaticRoomUpdate = 0;
    PopupHolder->SetActive(false);
    RoomView->SetActive(false);
    PasswordPopup->SetActive(false);
    CurrentPopupType = PopupType::None;
    Show({}, [] { PhotonManager::LeaveAndDisconnect(); });
    Bind();
    TurnOnRoomsWithFilters(false);
}

void PVL_VIPLobby::ShowForRoom() {
    MatchInHand::Instance()->DisconnectedManually = false;
    GenericPopUp::ShowLoading();
    ShowLobby();
    // The lobby is put up first, with its handlers bound, so that events raised by the connection
    // find it ready.
    Hub().ConnectToPhoton();
}

void PVL_VIPLobby::CheckRoomLink() {
    // One wait at a time, however often this is asked.
    static bool waiting = false;
    const auto layer = PVL_LevelTwoParent::Instance();
    // The exchange stands last, so the flag is set only when there is a link, the layer exists and
    // the wait below really starts.
    if (FirebaseDynamicLinksClient::Parameters.RoomId.empty() || !layer || std::exchange(waiting, true))
        return;
    layer->Invoke(LinkDelaySeconds, [] {
        // Cleared before the checks, as CheckRoomLink calls itself again below and would otherwise
        // return at once.
        waiting = false;
        DynamicLinkParameters& link = FirebaseDynamicLinksClient::Parameters;
        const auto vip = VIPPhotonManager::Instance();
        auto* screen = PVL_LevelTwoParent::Instance()->VIPLobby.Get();
        if (link.RoomId.empty() || !vip || !screen) return;
        // The link waits for the popups that the home screen opened, which would otherwise close the room
        // view with their own back action.
        if (PVL_LevelThreeParent::CoversScreen()) return CheckRoomLink();
        // And for the membership, which is offered once for it.
        static std::string offeredFor;
        if (!IsVip()) {
            // The offer is repeated only when the room id differs from the last one it was made
            // for. The link is kept, so a later check can still open the room once the player is a
            // member.
            if (std::exchange(offeredFor, link.RoomId) != link.RoomId) OfferMembership();
            return;
        }
        // The values are moved out and leave the link empty, so the next check stops at its first
        // test instead of entering the room twice.
        const std::string room = std::exchange(link.RoomId, {});
        const std::string grant = std::exchange(link.Grant, {});
        const std::string table = std::exchange(link.TierId, {});
        MatchInHand& state = *MatchInHand::Instance();
        // The reset comes first, so that it does not wipe the mode and table set below. A table id
        // that is not found leaves the table as the reset left it.
        state.ResetValues();
        state.GameMode = MatchInHand::OnlineGameMode::VIP;
        Hub().OnlineFriendType = OnlineFriendType::Free;
        Hub().GameType = link.GameType;
        if (const PVL_Tier* found = FindBy(VipTables(), &PVL_Tier::Id, table)) state.SelectedTier = *found;
        vip->AcceptedRoom = room;
        vip->AcceptedGrant = grant;
        screen->ShowForRoom();
    });
}

// Rows are hidden but kept for the next opening, and a rebuild that was still waiting is dropped,
// as ShowLobby builds the list afresh.
void PVL_VIPLobby::OnDisable() {
    ClearRooms();
    _rebuildDue = false;
}

void PVL_VIPLobby::Update() {
    // Serves a change that was put off: with the last automatic rebuild at 100 s and a change at
    // 104 s, the list is rebuilt in the first frame from 110 s on, unless the player is searching.
    if (_rebuildDue && Time::Now() - LastAutomaticRoomUpdate >= AutomaticUpdateSeconds) {
        TurnOnRoomsWithFilters(true);
    }
}

// Popups

void PVL_VIPLobby::ShowPopup(PopupType popupType) {
    // Set before SetCards and ReadToggles run below, which would otherwise store the choices as
    // those of the previous popup.
    CurrentPopupType = popupType;
    const bool filter = popupType == PopupType::Filter;
    const bool create = popupType == PopupType::CreateRoom;
    const bool quickJoin = popupType == PopupType::QuickJoin;
    const bool invites = popupType == PopupType::Invites;
    PopupTitle->SetKey(filter    ? "VIP-Filter-Title"
                       : create  ? "VIP-Create-Title"
                       : invites ? "VIP-Invite-Title"
                                 : "VIP-Quick-Join-Title");
    // The invite list replaces the choices, which belong to the lobby outside a room.
    InvitesHolder->SetActive(invites);
    ModeRow->SetActive(!invites);
    TablesRow->SetActive(!invites);
    ModeLabel->SetActive(!invites);
    FilterApplyButton->GetNode().SetActive(filter);
    FilterResetButton->GetNode().SetActive(filter);
    CreateRoomPopupButton->GetNode().SetActive(create);
    JoinButton->GetNode().SetActive(quickJoin);
    PrivacyRow->SetActive(!quickJoin && !invites);
    // The first toggle of each group means all, which suits a filter but not a room to be created
    // or joined.
    GameModesToggle[0]->GetNode().SetActive(filter);
    RoomPrivacyToggle[0]->GetNode().SetActive(filter);

    // The toggles show what the popup will use: the pending filters, or the hub's game type and a public
    // room, so that nothing stale from an earlier opening is applied unseen.
    if (filter) {
        // A working copy: closing the popup with the back action leaves FilteredData as it was.
        _pending = FilteredData;
        // Set without notice: the handler would call ReadToggles, which would copy the privacy
        // toggle of an earlier opening into _pending before the next line sets it.
        GameModesToggle[ToggleOf(_pending.GameMode)]->SetIsOnWithoutNotify(true);
        RoomPrivacyToggle[static_cast<int>(_pending.Privacy)]->SetIsOnWithoutNotify(true);
    } else {
        GameModesToggle[ToggleOf(Hub().GameType)]->SetIsOnWithoutNotify(true);
        RoomPrivacyToggle[1]->SetIsOnWithoutNotify(true);
    }
    SetCards();
    // ReadToggles draws a new code only while this field is hidden, so a code from an earlier
    // opening is not taken over.
    RoomSecretGameobject->SetActive(false);
    ReadToggles();
    PopupHolder->SetActive(true);
    BackManager::RegisterBack(Guard([this] { HidePopup(); }), &*PopupHolder);
}

// There are three outcomes: Invites goes back to Room, Room stays, and the rest become None. Both
// the popup's back action and QuickJoin come through here.
void PVL_VIPLobby::HidePopup() {
    PopupHolder->SetActive(false);
    // The invite list lies over the room view, which stays.
    if (CurrentPopupType == PopupType::Invites) {
        CurrentPopupType = PopupType::Room;
    } else if (CurrentPopupType != PopupType::Room) {
        CurrentPopupType = PopupType::None;
    }
}

// Invitations

void PVL_VIPLobby::ShowInvites() {
    GenericPopUp::ShowLoading(0.85f);
    PVL_FriendsPanel::RefreshFriendListOnline(Guard([this] {
        GenericPopUp::HideLoading();
        // The room may have closed while the friends were asked for.
        if (CurrentPopupType != PopupType::Room) return;
        ShowPopup(PopupType::Invites);
        PopulateOnlineFriendsVip();
    }));
}

// Fits the existing rows to the friends instead of building anew: with five rows and three friends
// two rows are destroyed, and with three rows and five friends two are made.
void PVL_VIPLobby::PopulateOnlineFriendsVip() {
    std::vector<PVL_VIPInviteRow::Profile> friends;
    std::ranges::copy_if(PVL_FriendsPanel::FriendList, std::back_inserter(friends), [](const auto& profile) {
        return profile && profile->State == PlayerState::Online && profile->PlayerStats.IsVIP();
    });
    std::erase_if(InviteRows, [](const Ref<PVL_VIPInviteRow>& row) { return !row; });
    while (InviteRows.size() > friends.size()) {
        InviteRows.back()->GetNode().Destroy();
        InviteRows.pop_back();
    }
    for (std::size_t index = 0; index < friends.size(); ++index) {
        if (index == InviteRows.size()) {
            InviteRows.emplace_back(
                Layout::Instantiate<PVL_VIPInviteRow>("modes/vip/invite-row", InviteList->Content()));
        }
        InviteRows[index]->SetFriend(
            friends[index], Guard([this](const PVL_VIPInviteRow::Profile& chosen) { InviteFriend(chosen); }));
    }
    VipNoOnlineFriends->SetActive(friends.empty());
}

// The list held only online friends when it was built, but the profile is shared and its state may
// have changed by the time of the tap, so it is tested again.
void PVL_VIPLobby::InviteFriend(const PVL_VIPInviteRow::Profile& chosen) {
    FeedbackManager& feedback = *FeedbackManager::Instance();
    switch (chosen->State) {
        case PlayerState::Online: return SetInvite(*chosen);
        case PlayerState::Offline:
            return feedback.ShowFaliure(Feedback::FeedbackType::Fail,
                                        Translation::Get("General-Error-Occurred-Title"));
        default:
            feedback.ShowFaliure(Feedback::FeedbackType::Profile, Translation::Get("Player-Already-In-Room"));
            GenericPopUp::SimpleMessagePopUp()
                .SetMessage(Translation::GetRaw("Player-Already-In-Room"))
                .SetType(ButtonType::OneButton)
                .OnSubmit(Translation::Get("Okay"))
                .Show();
    }
}

void PVL_VIPLobby::SetInvite(const PlayerMiniProfile& chosen) {
    const auto vip = VIPPhotonManager::Instance();
    const auto& table = MatchInHand::Instance()->SelectedTier;
    if (!vip || !vip->CurrentJoinedRoom) return;
    GameInvites::SendVIPInvite(
        chosen.UserId, table ? table->Id : std::string{}, vip->CurrentJoinedRoom->Name, Hub().GameType,
        [] {
            FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::RequestSent,
                                                     Translation::Get("Invitation-Sent-Success"));
        },
        [](PlayerState) {
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("Invitation-Sent-Failure"));
        });
}

void PVL_VIPLobby::SetCards() {
    _cards.clear();
    // A card without a table stands for all tables. Creating a room needs a definite one, so there
    // the cards start with the first table.
    if (CurrentPopupType != PopupType::CreateRoom) _cards.push_back({});
    for (const PVL_Tier& table : VipTables()) _cards.push_back({table});
    _currentIndex = 0;
    if (CurrentPopupType == PopupType::Filter) {
        // A pending id that matches no table leaves index 0, the card for all tables.
        const auto shown = std::ranges::find_if(
            _cards, [this](const Card& card) { return card.Table && card.Table->Id == _pending.TierId; });
        if (shown != _cards.end()) _currentIndex = static_cast<int>(shown - _cards.begin());
    }
    ShowCard();
}

void PVL_VIPLobby::SwitchTiers(int nextIndex) {
    if (nextIndex < 0 || nextIndex >= std::ssize(_cards)) return;
    _currentIndex = nextIndex;
    ShowCard();
}

// The table that a popup uses is always the one on its card.
void PVL_VIPLobby::ShowCard() {
    TiersPrevButton->SetActive(_currentIndex > 0);
    TiersNextButton->SetActive(_currentIndex + 1 < std::ssize(_cards));
    // Happens when a room is to be created and there are no tables; SelectedTier then stays as it
    // was.
    if (_cards.empty()) return;
    const Card& card = _cards[_currentIndex];
    // The amounts stand apart from the words, which the shaper would change for Arabic.
    TableStakes->SetActive(card.Table.has_value());
    if (card.Table) {
        TableName->SetText(card.Table->Name);
        TableStake->SetText(Extensions::ToKFormat(card.Table->Price));
        TablePrize->SetText(Extensions::ToKFormat(card.Table->Reward));
    } else {
        TableName->SetKey("VIP-All-Tables");
    }
    // An empty table stored here means that any will do. The invite list stores nothing, so
    // SelectedTier stays as it is for SetInvite to send.
    switch (CurrentPopupType) {
        case PopupType::Filter: _pending.TierId = card.Table ? card.Table->Id : ""; break;
        case PopupType::QuickJoin:
        case PopupType::CreateRoom: MatchInHand::Instance()->SelectedTier = card.Table; break;
        default: break;
    }
}

void PVL_VIPLobby::ReadToggles() {
    const int mode = OnToggle(GameModesToggle);
    const int privacy = OnToggle(RoomPrivacyToggle);
    if (CurrentPopupType == PopupType::Filter) {
        _pending.GameMode = FilterOfToggle[mode];
        // The index is converted directly, so the privacy toggles must stand in the order of
        // SecurityFilter.
        _pending.Privacy = static_cast<SecurityFilter>(privacy);
        TablesRow->SetActive(_pending.Privacy != SecurityFilter::Private);
        RoomSecretGameobject->SetActive(false);
        return;
    }
    if (mode > 0) Hub().GameType = TypeOfToggle[mode];
    const bool secret = CurrentPopupType == PopupType::CreateRoom && ChoosesPrivate();
    // A private room is played at the dearest table, without stakes; friends are invited into the room's own.
    TablesRow->SetActive(!secret && CurrentPopupType != PopupType::Invites);
    // A code is drawn when private is chosen, and is the one that the room then gets.
    if (secret && !RoomSecretGameobject->ActiveSelf()) DrawSecret();
    RoomSecretGameobject->SetActive(secret);
}

bool PVL_VIPLobby::ChoosesPrivate() const {
    // Toggle 2 is private. The row is hidden for quick join and invites, and a toggle left on in
    // it must not count then.
    return PrivacyRow->ActiveSelf() && OnToggle(RoomPrivacyToggle) == 2;
}

void PVL_VIPLobby::DrawSecret() {
    // The number is kept for CreateRoom, so the room gets the code that the player was shown.
    _roomPassword = VipRoom::DrawPassword();
    RoomSecretText->SetText(std::to_string(_roomPassword));
}

void PVL_VIPLobby::CreateRoom() {
    const auto vip = VIPPhotonManager::Instance();
    if (!vip) return;
    const bool isPrivate = ChoosesPrivate();
    MatchInHand& state = *MatchInHand::Instance();
    // Only a public room has a stake to cover here. The popup stays open behind the notice, so the
    // player can pick a cheaper table.
    if (!isPrivate && state.SelectedTier && PelvarPlayer::LocalStats().Coins < state.SelectedTier->Price)
        return OutOfCoins();
    // The last table is taken as the dearest, so the tables must come in rising order of price.
    if (isPrivate && !VipTables().empty()) state.SelectedTier = VipTables().back();
    const int password = _roomPassword;
    GoBack();
    // Privacy and code come from the popup as it is now, never from an earlier opening.
    vip->CreateRoom(isPrivate, isPrivate ? std::optional(password) : std::nullopt);
}

// A chosen table must be covered by the player's coins. With none chosen, enough coins for the
// last table leave the choice open; otherwise DearestAffordable has to supply one. With tables at
// 100, 500 and 1000, a player with 1000 coins keeps the choice open, while one with 600 has a
// table set for them, and the result is false when none is found.
bool PVL_VIPLobby::CanSelectTier() {
    MatchInHand& state = *MatchInHand::Instance();
    const long long coins = PelvarPlayer::LocalStats().Coins;
    if (state.SelectedTier) return coins >= state.SelectedTier->Price;
    if (!VipTables().empty() && coins >= VipTables().back().Price) return true;
    state.SelectedTier = VipRoom::DearestAffordable(VipTables(), coins);
    return state.SelectedTier.has_value();
}

void PVL_VIPLobby::QuickJoin() {
    const auto vip = VIPPhotonManager::Instance();
    if (!vip) return;
    if (!CanSelectTier()) {
        // The popup goes, together with its back action, before the out-of-coins panel opens over
        // the lobby.
        HidePopup();
        BackManager::ConsumeBackOf(*PopupHolder);
        return OutOfCoins();
    }
    GoBack();
    vip->OnClickJoinRandomRoom();
}

// The room view

void PVL_VIPLobby::ShowRoom() {
    // Whatever popup led here is closed and its back action taken off first, so that the next back
    // leaves the room instead of closing a popup that is no longer there.
    if (PopupHolder->ActiveSelf()) {
        PopupHolder->SetActive(false);
        BackManager::ConsumeBackOf(*PopupHolder);
    }
    if (PasswordPopup->ActiveSelf()) {
        PasswordPopup->SetActive(false);
        BackManager::ConsumeBackOf(*PasswordPopup);
    }
    CurrentPopupType = PopupType::Room;
    RoomView->SetActive(true);
    VIPWaitingPanel->SetRoomUiInfo();
    // Takes off an action left by an earlier call, so that only one stays registered for the
    // panel.
    BackManager::ConsumeBackOf(*VIPWaitingPanel);
    BackManager::RegisterBack(Guard([this] {
                                  // Closed by the player: no notice follows.
                                  CurrentPopupType = PopupType::None;
                                  RoomView->SetActive(false);
                                  VIPWaitingPanel->ClearWaitingPanel();
                                  if (const auto vip = VIPPhotonManager::Instance()) vip->OnClickLeaveRoom();
                              }),
                              &*VIPWaitingPanel);
}

void PVL_VIPLobby::CloseRoom(bool) {
    VIPWaitingPanel->ClearWaitingPanel();
    // When the player left by the back action the view is already closed, and there is no back
    // action to take off.
    if (RoomView->ActiveSelf()) {
        RoomView->SetActive(false);
        BackManager::ConsumeBackOf(*VIPWaitingPanel);
    }
    CurrentPopupType = PopupType::None;
    // Not passed as an automatic call, so the list is rebuilt at once, without the ten-second
    // wait.
    TurnOnRoomsWithFilters(false);
}

void PVL_VIPLobby::ShareRoom() {
    const auto vip = VIPPhotonManager::Instance();
    if (!vip || !vip->CurrentJoinedRoom) return;
    // The room's own code: a master who took the room over did not draw it.
    const VipRoom::Listing room = *vip->CurrentJoinedRoom;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    FirebaseDynamicLinksClient::Pairs pairs{
        {"tierId", room.TierId}, {"roomId", room.Name}, {"gameType", std::to_string(room.GameType)}};
    // The link lets its holder into a room with a code, as an invitation does.
    if (const hosted::Room* joined = hosted::RoomClient::Instance().CurrentRoom();
        joined && !joined->Grant.empty())
        pairs.emplace_back("grant", joined->Grant);
    // The room, the pairs and the picture's path are captured by value, because the callbacks can
    // run after ShareRoom has returned.
    const auto share = [room, pairs](const std::filesystem::path& picture) {
        FirebaseDynamicLinksClient::CreateAndDisplayShortLinkAsync(
            pairs, [room, picture](const hosted::Links::ShortLink& link) {
                if (link.Url.empty()) return;
                hosted::Sharing::Share(VipShareMessage(room, link.Url), picture);
            });
    };
    // The card's picture first; a share without it still carries the link and the text.
    if (!CaptureForShare) return share({});
    CaptureForShare->TakeScreenShot(room, share);
}

// The list

void PVL_VIPLobby::TurnOnRoomsWithFilters(bool calledByRooms) {
    // Automatic calls are limited to one rebuild in ten seconds, and are put off while text stands
    // in the search field, where a rebuild would bring back the rooms that the search has hidden.
    // Calls with false skip both tests and leave the time of the last automatic rebuild alone.
    if (calledByRooms) {
        const double now = Time::Now();
        // Changes that come while the player searches, or too soon, are shown a little later.
        if (!SearchInput->Text().empty() ||
            (LastAutomaticRoomUpdate != 0 && now - LastAutomaticRoomUpdate < AutomaticUpdateSeconds)) {
            _rebuildDue = true;
            return;
        }
        LastAutomaticRoomUpdate = now;
    }
    // A rebuild shows the rooms as they are now, so it also settles a change that was waiting.
    _rebuildDue = false;
    ClearRooms();
    NoRoomFound->SetActive(false);
    const auto vip = VIPPhotonManager::Instance();
    if (!vip) return;
    FilteredData.HideStarted = GameStatics::Data().RemoteConfig.Android.DisableStartedGames;
    for (const VipRoom::Listing& room : FilteredData.Shown(vip->ListedRooms())) AddRoom(room);
    // AddRoom fills the rows from the front, so an inactive first row means that no room is shown.
    NoRooms->SetActive(ListOfRooms.empty() || !ListOfRooms.front()->GetNode().ActiveSelf());
}

void PVL_VIPLobby::ClearRooms() {
    for (const auto& row : ListOfRooms) {
        if (row) row->GetNode().SetActive(false);
    }
}

// Rows are kept and filled again in their order on screen.
void PVL_VIPLobby::AddRoom(const VipRoom::Listing& room) {
    // Empty references go first, since the search below dereferences each row it looks at.
    std::erase_if(ListOfRooms, [](const Ref<PVL_VIPRoom>& row) { return !row; });
    const auto free = std::ranges::find_if(
        ListOfRooms, [](const Ref<PVL_VIPRoom>& row) { return !row->GetNode().ActiveSelf(); });
    PVL_VIPRoom* row = free != ListOfRooms.end()
                           ? free->Get()
                           : &Layout::Instantiate<PVL_VIPRoom>("modes/vip/room-row", Rooms->Content());
    if (free == ListOfRooms.end()) ListOfRooms.emplace_back(*row);
    row->GetNode().SetActive(true);
    row->SetRoomInfo(room, Guard([this](const VipRoom::Listing& entered) { EnterRoom(entered); }));
}

void PVL_VIPLobby::Search() {
    const std::string typed = SearchInput->Text();
    // Rebuilding first brings back the rows hidden by the previous search, so each keystroke looks
    // through all the rooms that pass the filters.
    TurnOnRoomsWithFilters(false);
    // An emptied field brings the whole list back.
    if (VipRoom::SearchedId(typed).empty()) return;
    std::vector<VipRoom::Listing> shown;
    for (const auto& row : ListOfRooms) {
        if (row->GetNode().ActiveSelf()) shown.push_back(row->Room());
    }
    const auto found = FindRoom(shown, typed);
    for (const auto& row : ListOfRooms) {
        // Rows are matched by the room's name; with nothing found, every row is hidden.
        if (row->GetNode().ActiveSelf()) row->GetNode().SetActive(found && row->Room().Name == found->Name);
    }
    // Only the second notice applies here: rooms may well exist, yet none match what was typed.
    NoRooms->SetActive(false);
    NoRoomFound->SetActive(!found);
}

// Joining

void PVL_VIPLobby::EnterRoom(const VipRoom::Listing& room) {
    const auto vip = VIPPhotonManager::Instance();
    if (!vip) return;
    // A private room waits for its code; nothing is sent until EnterPassword.
    if (room.IsPrivate()) return ShowPasswordPopup(room);
    vip->OnClickJoinRoom(room.Name);
}

void PVL_VIPLobby::ShowPasswordPopup(const VipRoom::Listing& room) {
    // Kept for EnterPassword, which joins this room; the back action clears it.
    _passwordRoom = room;
    PasswordInput->SetTextWithoutNotify("");
    PasswordPopup->SetActive(true);
    PasswordInput->Focus();
    BackManager::RegisterBack(Guard([this] {
                                  PasswordPopup->SetActive(false);
                                  _passwordRoom.reset();
                              }),
                              &*PasswordPopup);
}

// The server checks the code. Neither it nor the typed one is logged.
void PVL_VIPLobby::EnterPassword() {
    if (!_passwordRoom) return;
    const auto typed = base::ParseInt(PasswordInput->Text());
    // Codes have four digits, so 999, 10000 and text that is no number are refused here without
    // asking the server.
    if (!typed || *typed < 1000 || *typed > 9999) {
        FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                 Translation::Get("Wrong-Password"));
        // Ready for another try.
        PasswordInput->SetTextWithoutNotify("");
        PasswordInput->Focus();
        return;
    }
    // The popup stays for another try until the room is joined, which closes it.
    PasswordInput->SetTextWithoutNotify("");
    PasswordInput->Focus();
    if (const auto vip = VIPPhotonManager::Instance())
        vip->OnClickJoinRoom(_passwordRoom->Name, std::to_string(*typed));
}

}  // namespace Pelvar
