/*
 * Takes the player from connecting to a seat in a normal match: lobby, then a friend's room, a
 * random one or a new one, then the waiting room. Each request is answered by a callback that
 * makes the next one, and a failed request is either replaced by another or ends in a disconnect.
 * OnDisconnected is where all endings meet, and tells them apart by DisconnectedManually, InGame
 * and the hub's OnlineAi. These flags must therefore be set before Disconnect is called.
 */
#include "game/online/hub/NormalPhotonManager.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::Full, "[NormalPhotonManager]:"};

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

/// Normal rooms carry the two four-seat types exchanged.
int WireGameType(GamePlayType type) {
    using protocol::RoomGameType;
    switch (type) {
        case GamePlayType::Teams: return static_cast<int>(RoomGameType::Teams);
        case GamePlayType::FreeForAll: return static_cast<int>(RoomGameType::FreeForAll);
        default: return static_cast<int>(RoomGameType::TwoSeats);
    }
}

int Capacity(GamePlayType type) {
    return type == GamePlayType::Default ? 2 : 4;
}

bool InGame() {
    return MatchInHand::Instance()->InGame;
}

// The table and game type are also published to the lobby, which lets a random join match on the
// game type; the list of ready players stays inside the room. Without a selected table the tier is
// an empty string.
hosted::RoomOptions NewRoom() {
    const GamePlayType type = PhotonManager::Instance()->GameType;
    const auto& table = MatchInHand::Instance()->SelectedTier;
    return {.MaxPlayers = Capacity(type),
            .Properties = {{RoomKeys::Tier, table ? table->Id : ""},
                           {RoomKeys::ReadyPlayers, std::vector<int>{}},
                           {RoomKeys::GameType, WireGameType(type)}},
            .LobbyProperties = {RoomKeys::Tier, RoomKeys::GameType}};
}

/// Friends play at the inviter's table.
void TakeTheRoomsTable() {
    const auto tierId = hosted::FindProperty<std::string>(Rooms().CurrentRoom()->Properties, RoomKeys::Tier);
    // If no table is found for the id, the player's own selection stays.
    if (auto table = GameStatics::FindTierById(tierId.value_or("")))
        MatchInHand::Instance()->SelectedTier = table;
}

void LogFailure(std::string_view request, hosted::RoomError code, const std::string& message) {
    DebugLogger.Log(fmt::format("{} failed with code {}: {}", request, static_cast<int>(code), message));
}

// Ends a search whose connection was lost: the panel goes and the seats are cleared now, while the
// reset of the match state waits for the popup to close.
void AbandonSearch() {
    if (const auto layer = PVL_LevelThreeParent::Instance(); layer && layer->WaitingForPlayersPanel) {
        layer->WaitingForPlayersPanel->Hide();
    }
    PelvarPlayer::UpdatePlayerState(PlayerState::Online);
    const auto hub = PhotonManager::Instance();
    hub->ClearPlayerPositions();
    // Not at once: the popup holds the back key until it has slid out.
    BasePhotonManager::ShowConnectionIssue(hub->Guard([hub] { hub->DisconnectedCallback(); }));
}

}  // namespace

void NormalPhotonManager::ConnectToPhoton() {
    const MatchInHand& state = *MatchInHand::Instance();
    auto& panel = *PVL_LevelThreeParent::Instance()->WaitingForPlayersPanel;
    // A selected table is required here, since value() throws without one. A match for two with an
    // invited friend shows no panel at this point.
    if (PhotonManager::Instance()->GameType != GamePlayType::Default) {
        panel.Show4PlayersFreeForAll(state.SelectedTier.value());
    } else if (!state.InvitedFriendInfo) {
        panel.Show(state.SelectedTier.value());
    }
    BasePhotonManager::ConnectToPhoton();
}

void NormalPhotonManager::CancelJoiningGame() {
    StopFillingSeats();
}

void NormalPhotonManager::OnConnectedToMaster() {
    // Only the default lobby: a VIP or tournament lobby lists none of these rooms.
    if ((Rooms().InLobby() && Rooms().LobbyName().empty()) || Rooms().OfflineMode()) {
        OnJoinedLobby();
    } else {
        Rooms().JoinLobby();
    }
}

void NormalPhotonManager::OnJoinedLobby() {
    // A player who is still in a match must not fall through to the search below, which would put
    // him into a different room.
    if (!Rooms().IsConnectedAndReady() || RejoinMatchFromLobby()) return;
    const MatchInHand& state = *MatchInHand::Instance();
    // An accepted invite goes before an own invitation, and both go before the random search.
    if (const auto& accepted = GameInvites::AcceptedInvite) {
        // The invitee waits in the lobby until the inviter's room has a name, and is connected again then.
        if (!accepted->RoomName.empty()) Rooms().JoinRoom(accepted->RoomName);
    } else if (state.InvitedFriendInfo) {
        hosted::RoomOptions room = NewRoom();
        // Hidden from random joins so that no stranger comes before the friend, whose place is
        // reserved by his user id.
        room.IsVisible = false;
        room.ExpectedUsers = {state.InvitedFriendInfo->UserId};
        Rooms().CreateRoom(std::move(room));
    } else {
        const GamePlayType type = PhotonManager::Instance()->GameType;
        // Only game type and capacity have to match. The table is not asked for, so the room found
        // may have another tier.
        Rooms().JoinRandomRoom({{RoomKeys::GameType, WireGameType(type)}}, Capacity(type));
    }
}

void NormalPhotonManager::OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("The random join", returnCode, message);
    // Finding no room is the normal case for the first player, who then opens one that others can
    // find.
    Rooms().CreateRoom(NewRoom());
}

void NormalPhotonManager::OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("Joining the room", returnCode, message);
    // While reconnecting, a failed join leads to another attempt; otherwise the search is over.
    if (const auto reconnection = ReconnectingSystem::Instance()) return reconnection->LocalReconnect();
    // The report of this tells the player and ends the search.
    Rooms().Disconnect();
}

void NormalPhotonManager::OnCreateRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    LogFailure("Creating the room", returnCode, message);
    // DisconnectedManually is not set here, so outside a match OnDisconnected treats this as a
    // lost search and shows the connection popup.
    Rooms().Disconnect();
}

void NormalPhotonManager::OnJoinedRoom() {
    // Kept for RejoinMatchFromLobby, which joins by this name after a loss.
    MatchInHand::Instance()->CurrentRoom = Rooms().CurrentRoom()->Name;
    // The invite has done its work. Left in place, it would send the next visit to the lobby back
    // to this room.
    if (GameInvites::AcceptedInvite) {
        GameInvites::AcceptedInvite.reset();
    } else if (MatchInHand::Instance()->InvitedFriendInfo) {
        // Only now does the room have a name, which is what the invited friend is waiting for.
        GameInvites::SetBasicInviteReady(Rooms().CurrentRoom()->Name);
    }
    // Offline play is tested first, then a running reconnection; only a fresh online or bot match
    // reaches the waiting room.
    if (MatchInHand::Instance()->IsOffline) {
        EnterOfflinePlay();
    } else if (const auto reconnection = ReconnectingSystem::Instance()) {
        reconnection->OnRejoinedRoom();
    } else {
        EnterWaitingRoom();
    }
}

void NormalPhotonManager::EnterWaitingRoom() {
    const auto hub = PhotonManager::Instance();
    const auto waitingRoom = HomePhotonManager::Instance();
    GenericPopUp::HideLoading();
    PelvarPlayer::UpdatePlayerState(PlayerState::InRoom);
    hub->LogMatchEvent("Game_Started");
    // A match against the computer on this device has nobody to wait for and begins at once.
    if (!hub->IsOnline()) {
        waitingRoom->BeginGame();
    } else {
        // For a match for two, a bot takes over if nobody comes. A Free friend match is left out
        // and goes on waiting for the friend.
        if (hub->HasTwoSeats() && hub->OnlineFriendType != OnlineFriendType::Free) {
            ConnectToOnlineAi = hub->StartStep(_ConnectToOnlineAi());
        }
        if (hub->OnlineFriendType != OnlineFriendType::NotActive) TakeTheRoomsTable();
    }

    // The creator takes seat 0. The call is buffered, so those who join later receive it too.
    if (Rooms().IsMasterClient()) {
        waitingRoom->View().Call("AddPlayersToList", hosted::CallTarget::AllBufferedViaServer, 0, 0,
                                 Rooms().LocalActor());
        // Larger tables are filled with bots one by one after this first delay in seconds; a table
        // for two relies on the step started above.
        if (!hub->HasTwoSeats()) StartBotFill(Random::Range(12, 16));
    } else if (hub->HasTwoSeats()) {
        hub->SetIndex(1);
    }
}

void NormalPhotonManager::EnterOfflinePlay() {
    // Handed to the loading screen to run, so the values are set and the level loaded from there
    // and not on this call.
    const auto enter = [] {
        MatchInHand::Instance()->InGame = true;
        PhotonManager::Instance()->GameType = GamePlayType::Default;
        PhotonManager::Instance()->SetIndex(0);
        Rooms().LoadLevel(GameStatics::GAMEPLAY);
    };
    OverScenesElement::Instance()->ShowLoading(enter, Translation::Get("Preparing-Game"));
}

void NormalPhotonManager::OnLeftRoom() {
    StopFillingSeats();
    using State = OverScenesElement::LoadingState;
    const auto overlay = OverScenesElement::Instance();
    // Only a screen that is still showing on the home scene is hidden; one already on its way out
    // is left alone.
    if (Scenes::ActiveIndex() == GameStatics::HOME && overlay->CurrentLoadingState != State::Hidden &&
        overlay->CurrentLoadingState != State::Hiding) {
        overlay->HideLoading();
    }

    const auto hub = PhotonManager::Instance();
    hub->ClearPlayerPositions();
    // The player left a running match himself, and LeaveAndDisconnect has its own Disconnect
    // following.
    if (MatchInHand::Instance()->DisconnectedManually && MatchInHand::Instance()->InGame) return;
    // The search gave way to a bot: the connection has to end, since OnDisconnected is what starts
    // the match on this device.
    if (MatchInHand::Instance()->DisconnectedManually && hub->OnlineAi) {
        Rooms().Disconnect();
    } else {
        Rooms().SetOfflineMode(false);
    }
}

void NormalPhotonManager::OnDisconnected(hosted::DisconnectCause) {
    _waitUntilGameToShowDisconnect.Stop();
    StopFillingSeats();
    const auto hub = PhotonManager::Instance();
    // Reads the flag and clears it in one go, so one intended disconnect cannot hide a later real
    // loss.
    if (!std::exchange(MatchInHand::Instance()->DisconnectedManually, false)) {
        InGame() ? OnDisconnectedInMatch() : AbandonSearch();
    } else if (InGame()) {
        hub->ClearPlayerPositions();
    } else if (hub->OnlineAi) {
        // LoadCpu switches to offline mode, which brings the player through the same callbacks
        // again, this time to a match against the bot.
        hub->LoadCpu();
    }
}

void NormalPhotonManager::OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) {
    // Before the match an arrival needs a seat. During it the seats are settled, and the arrival
    // means that the other player is back.
    if (!InGame()) {
        SeatNewcomer(newPlayer.ActorNumber);
    } else if (const auto reconnection = ReconnectingSystem::Instance()) {
        reconnection->otherPlayerTryingToReconnect = false;
    }
}

void NormalPhotonManager::OnMasterClientSwitched(const hosted::RoomPlayer&) {
    // Everyone in the room is told of the switch, but only the new master may announce seats.
    if (Rooms().IsMasterClient() && !InGame()) AnnounceSeatsAgain();
}

void NormalPhotonManager::OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) {
    const auto match = GameManager::Instance();
    // Three phases: in the waiting room the master frees the seat at a table of four, in a begun
    // match ReconnectingSystem takes over, and in between, while the match is loading, the wait
    // for the disconnect popup starts.
    if (!InGame()) {
        if (Rooms().IsMasterClient() && !PhotonManager::Instance()->HasTwoSeats()) FreeSeatsOfTheAbsent();
    } else if (match && match->IsStarted() && match->HasGameBegun()) {
        ReconnectingSystem::Instance()->OnPlayerLeftRoom(otherPlayer);
    } else {
        RestartWaitForGame();
    }
}

}  // namespace Pelvar
