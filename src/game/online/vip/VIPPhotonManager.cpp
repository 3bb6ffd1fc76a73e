/*
 * Takes one device through VIP rooms as a chain of room service callbacks: the lobby is joined, a
 * room is created or joined, seats are taken, the master starts the match, and leaving or losing
 * the connection clears the state again. The outcome of a request arrives in a later callback, so
 * the loading popup is often shown in one method and hidden in another. CurrentJoinedRoom is this
 * device's reading of the room's properties, while the seats come from the hub's BufferedPlayers.
 * Many callbacks first ask whether a match is running, because then a departure or a failure
 * concerns the reconnection and not the lobby.
 */
#include "game/online/vip/VIPPhotonManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Scenes.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/vip/VipSeats.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "hosted/device/Permissions.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::Full, "[VIPPhotonManager]:"};

// Null before the first manager is built and after the current one is destroyed. The pointer owns
// nothing.
VIPPhotonManager* instance = nullptr;

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

/// A VIP room carries the game type as the game keeps it, which the server reads by the VIP numbering.
int WireGameType(GamePlayType type) {
    using protocol::VipGameType;
    // The plain cast below is right only while both enums number these three types alike.
    // Renumbering one of them stops the build here instead of sending the server a wrong type.
    static_assert(static_cast<int>(GamePlayType::Default) == static_cast<int>(VipGameType::TwoSeats) &&
                  static_cast<int>(GamePlayType::Teams) == static_cast<int>(VipGameType::Teams) &&
                  static_cast<int>(GamePlayType::FreeForAll) == static_cast<int>(VipGameType::FreeForAll));
    return static_cast<int>(type);
}

// Dereferenced without a check, so the hub must exist before any method here that uses it runs.
PhotonManager& Hub() {
    return *PhotonManager::Instance();
}

// Decides between the two lives of a callback: in a match the room is kept for reconnecting,
// outside it the lobby and its popups are updated.
bool InGame() {
    return MatchInHand::Instance()->InGame;
}

const std::vector<PVL_Tier>& VipTables() {
    return GameStatics::Data().VIPTiers;
}

void LogFailure(std::string_view request, hosted::RoomError code, const std::string& message) {
    DebugLogger.Log(fmt::format("{} failed with code {}: {}", request, static_cast<int>(code), message));
}

// A nickname is not plain text but the JSON of a PlayerBasicInfo, from which the user id is taken.
// Text that does not parse gives nothing.
std::optional<std::string> UserOf(const std::string& nickname) {
    const auto info = base::FromJson<PlayerBasicInfo>(nickname);
    return info ? std::optional(info->UserId) : std::nullopt;
}

/// Somebody who never took a seat comes and goes as he likes: only the seated are the match's players.
bool IsSeatedUser(const std::optional<VipRoom::Listing>& room, const std::string& userId) {
    // Goes by the seat record in the room's properties and by user id, not by actor number, so a
    // seated player is still recognised after he has left the room.
    if (!room) return false;
    return std::ranges::any_of(room->Players, [&](const std::string& nickname) {
        // Free seats are skipped before parsing. A nickname that does not parse yields an empty
        // optional, which equals no user id, so it simply does not match.
        return !nickname.empty() && UserOf(nickname) == userId;
    });
}

void ShowNotice(std::string_view titleKey, std::string_view messageKey) {
    GenericPopUp::ShowMessage(titleKey, messageKey);
}

}  // namespace

VIPPhotonManager::VIPPhotonManager() {
    instance = this;
}

VIPPhotonManager::~VIPPhotonManager() {
    // Clears the pointer only if it is still this object's. If a newer manager has registered
    // itself meanwhile, destroying the older one leaves the newer in place.
    if (instance == this) instance = nullptr;
}

VIPPhotonManager* VIPPhotonManager::Instance() {
    return instance;
}

std::vector<VipRoom::Listing> VIPPhotonManager::ListedRooms() const {
    std::vector<VipRoom::Listing> listed;
    // The raw entries stay in PhotonroomList and are read anew at each call, so a room that is
    // unsound now appears as soon as an update brings sound properties.
    for (const hosted::RoomInfo& room : PhotonroomList) {
        if (room.RemovedFromList) continue;
        if (auto listing = VipRoom::Read(room, VipTables())) {
            listed.push_back(std::move(*listing));
        } else {
            DebugLogger.Log(fmt::format("Room {} is not listed: its properties are not sound", room.Name));
        }
    }
    return listed;
}

void VIPPhotonManager::ConnectToPhoton() {
    // The voice login follows only when the microphone permission has already been granted; it is
    // not asked for here.
    BasePhotonManager::ConnectToPhoton();
    // VIP matches carry voice.
    if (hosted::Permissions::Check(hosted::Permissions::RecordAudio) == hosted::Permissions::State::Granted)
        hosted::Backend::Instance().Voice.Login();
}

void VIPPhotonManager::ForgetAcceptedRoom() {
    // Name and grant go together, so that a grant is not sent along with another room's name.
    AcceptedRoom.reset();
    AcceptedGrant.clear();
    // An accepted invitation holds off the others until its room is joined or given up.
    if (GameInvites::AcceptedInvite && GameInvites::AcceptedInvite->InvitationType == InvitationType::VIP)
        GameInvites::AcceptedInvite.reset();
}

void VIPPhotonManager::OnConnectedToMaster() {
    // Another mode's lobby lists none of these rooms.
    if (Rooms().InLobby() && Rooms().LobbyName() == VipRoom::LobbyName) {
        // The lobby is already joined, so its handler is run directly instead of being waited for.
        OnJoinedLobby();
    } else {
        Rooms().JoinLobby(VipRoom::LobbyName);
    }
}

void VIPPhotonManager::OnJoinedLobby() {
    // OnRoomListUpdate merges changes into this list, so entries from an earlier stay in the lobby
    // would linger if it were not emptied first.
    PhotonroomList.clear();
    RoomListChanged();
    // A match to be rejoined goes first: when RejoinMatchFromLobby returns true, neither the lobby
    // panel nor an accepted room is handled.
    if (!Rooms().IsConnectedAndReady() || RejoinMatchFromLobby()) return;
    PelvarPlayer::UpdatePlayerState(PlayerState::Online);
    PVL_HomePanel::ShowVIPLobby();
    if (AcceptedRoom && !AcceptedRoom->empty()) {
        Rooms().JoinRoom(*AcceptedRoom, AcceptedGrant);
        // Returns without hiding the loading popup, because OnJoinedRoom or OnJoinRoomFailed ends
        // this join. AcceptedRoom stays set until then, which keeps CreateRoom from making a
        // second room.
        return;
    }
    GenericPopUp::HideLoading();
}

void VIPPhotonManager::CreateRoom(bool isPrivate, std::optional<int> password) {
    if (AcceptedRoom) return;
    // Derived here, so that a public room never carries a code left from an earlier private one.
    const bool sound = password && *password >= 1000 && *password <= 9998;
    // A code out of range is replaced, not refused: 1234 is kept, while 999 or 12345 gives a newly
    // drawn code. For a public room even a sound code is ignored.
    CreateRoomWithPassword(!isPrivate ? VipRoom::PublicPassword
                           : sound    ? *password
                                      : VipRoom::DrawPassword());
}

void VIPPhotonManager::CreateRoomWithPassword(int password) {
    MatchInHand& state = *MatchInHand::Instance();
    // Without a chosen table the first one is taken, whatever it costs. With no tables at all the
    // creation ends here, before the loading popup is shown.
    if (!state.SelectedTier && !VipTables().empty()) state.SelectedTier = VipTables().front();
    if (!state.SelectedTier) return FailedToEnter("VIP-Room-Creating-Failed");
    auto& seating = Hub().PlayersInfoObject.playersInfo;
    // The creator's nickname stands in seat 0 from the first version of the properties. His seat
    // in BufferedPlayers is asked for separately, by OnSit(0) in OnJoinedRoom.
    seating = {Rooms().NickName, "", "", ""};
    GenericPopUp::ShowLoading();
    using namespace VipRoom;
    // The keys written here include the five that VipRoom::Read demands. Leaving one of them out
    // would make every device that joins, the creator's too, find the room unsound.
    Rooms().CreateRoom(
        {.Name = DrawRoomName(),
         .MaxPlayers = 0,
         .Properties = {{RoomKeys::Tier, state.SelectedTier->Id},
                        {RoomKeys::ReadyPlayers, std::vector<int>{}},
                        {RoomKeys::GameType, WireGameType(Hub().GameType)},
                        {ConfirmedPlayersArray, WriteSeats(seating)},
                        {GameStarted, false},
                        {Password, password}},
         .LobbyProperties = {RoomKeys::Tier, RoomKeys::GameType, ConfirmedPlayersArray, GameStarted},
         // The server keeps the code and checks it; the list says only that there is one.
         .Code = password == PublicPassword ? "" : std::to_string(password)});
}

void VIPPhotonManager::OnClickJoinRoom(const std::string& id, const std::string& code) {
    if (id.empty()) return;
    GenericPopUp::ShowLoading();
    Rooms().JoinRoom(id, code);
}

void VIPPhotonManager::OnClickJoinRandomRoom() {
    // The server joins nobody to a room with a code at random.
    hosted::RoomProperties expected{{RoomKeys::GameType, WireGameType(Hub().GameType)},
                                    {VipRoom::GameStarted, false}};
    // Without a chosen table the key is left out, so a room at any table matches.
    if (const auto& table = MatchInHand::Instance()->SelectedTier) expected[RoomKeys::Tier] = table->Id;
    GenericPopUp::ShowLoading();
    Rooms().JoinRandomRoom(std::move(expected), 0);
}

void VIPPhotonManager::OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("The quick join", returnCode, message);
    MatchInHand& state = *MatchInHand::Instance();
    // The table must be settled before CreateRoomWithPassword, which would otherwise fall back on
    // the first one without looking at the coins. With 600 coins and prices of 100, 500 and 1000,
    // the table at 500 is taken.
    if (!state.SelectedTier) {
        state.SelectedTier = VipRoom::DearestAffordable(VipTables(), PelvarPlayer::LocalStats().Coins);
        if (!state.SelectedTier) {
            GenericPopUp::HideLoading();
            PVL_LevelThreeParent::Instance()->OutOfGoldPanel->Show();
            return;
        }
    }
    CreateRoomWithPassword(VipRoom::PublicPassword);
}

void VIPPhotonManager::OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("Joining the room", returnCode, message);
    // During a match a failed join belongs to a reconnection, which is tried again. No lobby
    // message is shown and the accepted room is left alone.
    if (InGame()) {
        if (const auto reconnection = ReconnectingSystem::Instance()) reconnection->LocalReconnect();
        return;
    }
    // Else every later creation would wait for this room.
    ForgetAcceptedRoom();
    FailedToEnter(returnCode == hosted::RoomError::WrongCode ? "Wrong-Password"
                                                             : "Room-Joining-Failed-Title");
}

void VIPPhotonManager::OnCreateRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("Creating the room", returnCode, message);
    FailedToEnter("VIP-Room-Creating-Failed");
}

void VIPPhotonManager::FailedToEnter(const char* titleKey) {
    GenericPopUp::HideLoading();
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail, Translation::Get(titleKey));
}

// Call this after each change of the room's properties: the other methods read CurrentJoinedRoom
// and not the properties themselves. False means that there is no room or that it could not be
// read, and in the second case CurrentJoinedRoom is now empty.
bool VIPPhotonManager::RefreshJoinedRoom() {
    const hosted::Room* room = Rooms().CurrentRoom();
    if (!room) return false;
    CurrentJoinedRoom = VipRoom::Read(room->Name, room->Properties, VipTables());
    if (CurrentJoinedRoom) return true;
    DebugLogger.Log(fmt::format("Leaving room {}: its properties are not sound", room->Name));
    // During a match the device stays in the room even when the properties cannot be read.
    if (!InGame()) {
        GenericPopUp::HideLoading();
        Rooms().LeaveRoom();
    }
    return false;
}

void VIPPhotonManager::OnJoinedRoom() {
    if (!RefreshJoinedRoom()) return FailedToEnter("Room-Joining-Failed-Title");
    const VipRoom::Listing& room = *CurrentJoinedRoom;
    MatchInHand& state = *MatchInHand::Instance();
    state.CurrentRoom = room.Name;
    if (!Rooms().IsMasterClient()) {
        // The result of find is used without a check because RefreshJoinedRoom has just accepted
        // the room, and VipRoom::Read accepts only a tier id found in this same table list.
        state.SelectedTier = *std::ranges::find(VipTables(), room.TierId, &PVL_Tier::Id);
        Hub().GameType = static_cast<GamePlayType>(room.GameType);
    }
    Hub().OnlineFriendType = room.IsPrivate() ? OnlineFriendType::Free : OnlineFriendType::NotActive;

    if (InGame()) {
        if (const auto reconnection = ReconnectingSystem::Instance()) reconnection->OnRejoinedRoom();
        return;
    }
    // Done after the match check and before the check for a started room, so the accepted room is
    // dropped whether or not the player may stay.
    ForgetAcceptedRoom();
    if (room.Started) {
        // A room whose match has begun has no place for a newcomer, also when he came by its name.
        _leftStartedRoom = true;
        // RoomJoined is not raised for such a room. OnLeftRoom finds the flag, passes true to
        // RoomLeft and shows the notice that the game has started.
        Rooms().LeaveRoom();
        return;
    }
    GenericPopUp::HideLoading();
    PelvarPlayer::UpdatePlayerState(PlayerState::InRoom);
    Hub().LogMatchEvent("Game_Started");
    if (Rooms().IsMasterClient()) {
        OnSit(0);
    } else if (Hub().HasTwoSeats()) {
        Hub().SetIndex(1);
    }
    RoomJoined();
}

void VIPPhotonManager::OnSit(int place) {
    const auto waitingRoom = HomePhotonManager::Instance();
    if (!waitingRoom || !CurrentJoinedRoom || CurrentJoinedRoom->Started) return;
    // Asks the seat rules beforehand, so that a taken or unknown place sends nothing. Started was
    // ruled out above, hence the false, and actor and sender are both this player. The seat found
    // is only tested: the call carries the place, not the seat number.
    const auto seat = VipSeats::SeatFor(Hub().BufferedPlayers, Hub().HasTwoSeats(), false, place,
                                        Rooms().LocalActor(), Rooms().LocalActor());
    if (!seat) return;
    waitingRoom->View().Call("SeatPlayer", hosted::CallTarget::AllBufferedViaServer, Rooms().NickName, place,
                             Rooms().LocalActor());
}

void VIPPhotonManager::SetPlayersInfoRoomProperty() {
    if (!Rooms().IsMasterClient() || !Rooms().InRoom()) return;
    std::array<std::string, VipRoom::SeatCount> seating;
    const auto& seats = Hub().BufferedPlayers;
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
        // Only actors found in the room get a nickname. The seat of somebody who has gone, or of a
        // bot, stays an empty string, which readers take as free.
        if (const hosted::RoomPlayer* player = Rooms().CurrentRoom()->FindPlayer(seats[seat].ActorNumber))
            seating[seat] = player->NickName;
    }
    Hub().PlayersInfoObject.playersInfo = seating;
    Rooms().SetRoomProperties({{VipRoom::ConfirmedPlayersArray, VipRoom::WriteSeats(seating)}});
    // Brings CurrentJoinedRoom in line with the seats just written.
    RefreshJoinedRoom();
}

void VIPPhotonManager::BeginVIPGame() {
    // The stored job doubles as the guard: pressing again while it is held does not start a second
    // sequence.
    if (!Rooms().IsMasterClient() || _beginning) return;
    _beginning = Hub().StartStep(BeginSequence());
}

Step VIPPhotonManager::BeginSequence() {
    // The flag is set before anything else because it closes the room: the quick join asks for
    // rooms where it is false, OnSit refuses once it is read, and a newcomer leaves again in
    // OnJoinedRoom.
    Rooms().SetRoomProperties({{VipRoom::GameStarted, true}});
    RefreshJoinedRoom();
    co_await NextFrame();
    const auto waitingRoom = HomePhotonManager::Instance();
    if (!waitingRoom) co_return;
    waitingRoom->View().Call("TurnOffCancelButton", hosted::CallTarget::AllViaServer);
    // From the call above to BeginGame pass 3 + 0.5 + 1 = 4.5 seconds. Leaving the room or losing
    // the connection in that time stops the job, so the later calls are not sent.
    co_await Seconds(3);
    KickUnseatedPlayers();
    co_await Seconds(0.5);
    waitingRoom->View().Call("AddVIPBotToList", hosted::CallTarget::AllBufferedViaServer);
    co_await Seconds(1);
    waitingRoom->View().Call("BeginGame", hosted::CallTarget::All);
}

void VIPPhotonManager::KickUnseatedPlayers() {
    if (!Rooms().IsMasterClient() || !Rooms().InRoom()) return;
    const auto& seats = Hub().BufferedPlayers;
    bool leaveToo = false;
    // Walks over a copy of the player list, so that a kick that changes the list cannot disturb
    // the loop.
    for (const hosted::RoomPlayer& player : std::vector(Rooms().PlayerList())) {
        if (VipSeats::SeatOf(seats, player.ActorNumber)) continue;
        if (player.ActorNumber == Rooms().LocalActor()) {
            leaveToo = true;
        } else {
            Rooms().Kick(player.ActorNumber);
        }
    }
    // The master goes last. Had he left inside the loop, the unseated players after him would be
    // kicked from a room he is no longer in.
    if (leaveToo) Rooms().LeaveRoom();
}

void VIPPhotonManager::OnClickLeaveRoom() {
    _beginning.Stop();
    _handOver.Stop();
    if (Rooms().InRoom()) {
        // Set only when there is a room to leave, since OnLeftRoom is what clears it. A flag left
        // standing would silence the notice of some later departure.
        _leavingByChoice = true;
        Rooms().LeaveRoom();
    }
}

void VIPPhotonManager::OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) {
    DebugLogger.Log(fmt::format("Actor {} entered", newPlayer.ActorNumber));
    if (!InGame() || !IsSeatedUser(CurrentJoinedRoom, newPlayer.UserId)) return;
    if (const auto reconnection = ReconnectingSystem::Instance())
        reconnection->otherPlayerTryingToReconnect = false;
}

void VIPPhotonManager::OnMasterClientSwitched(const hosted::RoomPlayer& newMasterClient) {
    DebugLogger.Log(fmt::format("Actor {} is the master", newMasterClient.ActorNumber));
}

void VIPPhotonManager::OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) {
    if (InGame()) {
        // A visitor who never sat down is no dropped player.
        if (!IsSeatedUser(CurrentJoinedRoom, otherPlayer.UserId)) return;
        const auto match = GameManager::Instance();
        // Only a match that has really begun hands the departure to the reconnection system;
        // before that the wait for the game is started over.
        if (match && match->IsStarted() && match->HasGameBegun()) {
            ReconnectingSystem::Instance()->OnPlayerLeftRoom(otherPlayer);
        } else {
            RestartWaitForGame();
        }
        return;
    }
    if (!Rooms().IsMasterClient()) return;
    if (const auto seat = VipSeats::SeatOf(Hub().BufferedPlayers, otherPlayer.ActorNumber)) {
        if (const auto waitingRoom = HomePhotonManager::Instance()) {
            waitingRoom->View().Call("UnseatPlayer", hosted::CallTarget::AllBufferedViaServer, *seat);
        }
        SetPlayersInfoRoomProperty();
    }
    // Each departure restarts the wait, so the one second in HandOver counts from the last player
    // who left.
    _handOver.Stop();
    _handOver = Hub().StartStep(HandOver());
}

Step VIPPhotonManager::HandOver() {
    co_await Seconds(1);
    // Everything is checked again after the pause, as the match, the room or the master may have
    // changed meanwhile.
    if (InGame() || !Rooms().InRoom() || !Rooms().IsMasterClient()) co_return;
    const auto& seats = Hub().BufferedPlayers;
    if (VipSeats::SeatOf(seats, Rooms().LocalActor())) co_return;
    // A master without a seat passes his role to the last seated human who is present. With actors
    // 5 and 7 in seats 1 and 2, the search from the end picks 7.
    for (auto seat = seats.rbegin(); seat != seats.rend(); ++seat) {
        if (seat->ActorNumber > 0 && Rooms().CurrentRoom()->FindPlayer(seat->ActorNumber)) {
            Rooms().SetMasterClient(seat->ActorNumber);
            co_return;
        }
    }
    // Nobody present has a seat, so this sends everyone out, and the master leaves as well.
    KickUnseatedPlayers();
}

void VIPPhotonManager::OnLeftRoom() {
    _beginning.Stop();
    _handOver.Stop();
    using State = OverScenesElement::LoadingState;
    const auto overlay = OverScenesElement::Instance();
    if (Scenes::ActiveIndex() == GameStatics::HOME && overlay->CurrentLoadingState != State::Hidden &&
        overlay->CurrentLoadingState != State::Hiding) {
        overlay->HideLoading();
    }
    hosted::Backend::Instance().Voice.LeaveAllChannels();
    // The exchange stands first so that it always runs. Behind the || it could be skipped, and the
    // flag would carry over to the next room.
    const bool started =
        std::exchange(_leftStartedRoom, false) || (CurrentJoinedRoom && CurrentJoinedRoom->Started);
    const bool byChoice = std::exchange(_leavingByChoice, false);
    if (!InGame()) {
        GenericPopUp::HideLoading();
        RoomLeft(started);
        // When the connection is already down, the notice is put off: OnDisconnected knows the
        // cause and shows it only for a kick.
        if (!byChoice && !Rooms().IsConnected()) _leftOnDisconnection = started;
        if (!byChoice && Rooms().IsConnected() && !MatchInHand::Instance()->DisconnectedManually) {
            started ? ShowNotice("Game-Has-Started", "Game-Started-Message")
                    : ShowNotice("Room-Empty", "Room-Is-Canceled-For-Empty");
        }
    }
    // Reset after RoomLeft has been raised, so its listeners can still read the room that was
    // left.
    CurrentJoinedRoom.reset();
    Hub().ClearPlayerPositions();
}

void VIPPhotonManager::OnDisconnected(hosted::DisconnectCause cause) {
    _waitUntilGameToShowDisconnect.Stop();
    hosted::Backend::Instance().Voice.Logout();
    _beginning.Stop();
    _handOver.Stop();
    MatchInHand& state = *MatchInHand::Instance();
    // The server puts a kicked player off the room service altogether. He was sent out of a waiting room, by
    // the start of its match or because it emptied, and goes back to the lobby.
    const auto leftRoom = std::exchange(_leftOnDisconnection, std::nullopt);
    if (cause == hosted::DisconnectCause::Kicked && leftRoom && !InGame()) {
        const bool started = *leftRoom;
        started ? ShowNotice("Game-Has-Started", "Game-Started-Message")
                : ShowNotice("Room-Empty", "Room-Is-Canceled-For-Empty");
        // Connects again and skips the clearing below. OnLeftRoom has already reset the room, and
        // OnJoinedLobby empties the list.
        Hub().ConnectToPhoton();
        return;
    }
    if (InGame()) {
        // The exchange uses up the request to disconnect, so the next loss of connection counts as
        // unwanted again.
        if (std::exchange(state.DisconnectedManually, false)) {
            Hub().ClearPlayerPositions();
        } else {
            OnDisconnectedInMatch();
        }
        return;
    }
    PhotonroomList.clear();
    CurrentJoinedRoom.reset();
    ForgetAcceptedRoom();
    RoomListChanged();
    if (std::exchange(state.DisconnectedManually, false)) {
        if (Hub().OnlineAi) Hub().LoadCpu();
        return;
    }
    PelvarPlayer::UpdatePlayerState(PlayerState::Online);
    Hub().ClearPlayerPositions();
    const auto hub = PhotonManager::Instance();
    ShowConnectionIssue(hub->Guard([hub] { hub->DisconnectedCallback(); }));
}

void VIPPhotonManager::OnRoomListUpdate(const std::vector<hosted::RoomInfo>& roomList) {
    if (InGame()) return;
    // The update holds changes, not the whole list: a known room is replaced or erased, an unknown
    // one is added at the end, and the removal of an unknown one is ignored.
    for (const hosted::RoomInfo& entry : roomList) {
        const auto known = std::ranges::find(PhotonroomList, entry.Name, &hosted::RoomInfo::Name);
        if (known != PhotonroomList.end()) {
            if (entry.RemovedFromList) {
                PhotonroomList.erase(known);
            } else {
                *known = entry;
            }
        } else if (!entry.RemovedFromList) {
            PhotonroomList.push_back(entry);
        }
    }
    RoomListChanged();
}

void VIPPhotonManager::OnRoomPropertiesUpdate(const hosted::RoomProperties&) {
    RefreshJoinedRoom();
}

}  // namespace Pelvar
