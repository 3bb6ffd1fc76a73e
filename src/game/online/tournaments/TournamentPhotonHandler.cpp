/*
 * Answers the room service's callbacks for a tournament, from the lobby through the queue to the
 * match. Once connected, the client enters the selected tournament's lobby; SetReady then tries a
 * random room, and a failed try creates one to wait in. The second player's arrival makes the
 * master begin the game. Many callbacks first test InGame, because during a match the same event
 * belongs to reconnection and not to the queue. MatchInHand's DisconnectedManually tells a
 * deliberate exit from a lost connection.
 */
#include "game/online/tournaments/TournamentPhotonHandler.h"

#include <fmt/format.h>

#include "engine/core/Scenes.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::Full, "[TournamentPhotonHandler]:"};
// Used for the search, for the new room and for the test that the room is full, so the three
// cannot drift apart.
constexpr int Seats = 2;
constexpr float BackDelay = 0.1f;

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

bool InGame() {
    return MatchInHand::Instance()->InGame;
}

// Null while no tournament is selected; callers test for that.
const TournamentInfo* Selected() {
    return MatchInHand::Instance()->SelectedTournament.get();
}

int TwoSeatGameType() {
    return static_cast<int>(protocol::RoomGameType::TwoSeats);
}

}  // namespace

// The callbacks compare this name with the lobby the client is in, so joining and comparing must
// both build it here.
std::string TournamentPhotonHandler::LobbyName(const TournamentInfo& tournament) {
    return std::string(protocol::TournamentLobbyPrefix) + tournament.TournamentId;
}

void TournamentPhotonHandler::ResetValues() {
    PlayerStats.reset();
    RewardTierIndex = -1;
}

void TournamentPhotonHandler::SetReady() {
    // Set before the refresh, so that a lobby screen that reads it while refreshing already finds
    // the player queued.
    IsReady = true;
    Call(RefreshLobby);
    if (const auto* tournament = Selected()) MatchInHand::Instance()->SelectedTier = tournament->Data.Tier;
    // The filter matches the property that OnJoinRandomFailed publishes for its rooms. If no room
    // fits, that callback opens one.
    Rooms().JoinRandomRoom({{RoomKeys::GameType, TwoSeatGameType()}}, Seats);
}

void TournamentPhotonHandler::DisqualifyNotice() {
    // Registers the notice again once it has been dismissed, so the next press of back asks once
    // more.
    const auto askAgain = [] { BackManager::RegisterBack(&TournamentPhotonHandler::DisqualifyNotice); };
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw("Tournament-Leave-Queue"))
        .SetType(ButtonType::TwoButtons)
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Yes"),
                  [askAgain] {
                      // The match may have begun while the question was open. Yes then no longer
                      // leaves; it only registers the notice again.
                      if (InGame()) return askAgain();
                      PhotonManager::Instance()->Invoke(BackDelay, [] { BackManager::Instance().Back(); });
                  })
        .OnCancel(Translation::Get("No"), askAgain)
        .Show();
}

void TournamentPhotonHandler::OnConnectedToMaster() {
    const auto* tournament = Selected();
    if (!tournament) return;
    // An invitation may have taken the client into another lobby without disconnecting it.
    if (Rooms().InLobby() && Rooms().LobbyName() == LobbyName(*tournament)) {
        // The client is already in the right lobby and joins nothing, so the step that would
        // follow a join is run directly.
        OnJoinedLobby();
    } else {
        Rooms().JoinLobby(LobbyName(*tournament));
    }
}

void TournamentPhotonHandler::OnJoinedLobby() {
    // A match that can be resumed goes first; the lobby screen is not opened on the way back into
    // it.
    if (RejoinMatchFromLobby()) return;
    const auto* tournament = Selected();
    if (!tournament) return;
    if (Rooms().LobbyName() != LobbyName(*tournament)) {
        // Returns without opening the screen; joining the right lobby brings control back to this
        // callback.
        Rooms().JoinLobby(LobbyName(*tournament));
        return;
    }
    // Calling an empty std::function throws, so without a registered screen the callback ends
    // here.
    if (!OpenLobby) return;
    OpenLobby([] {
        // The flag must be set before disconnecting, because OnDisconnected reads it to decide
        // whether to report a connection problem.
        MatchInHand::Instance()->DisconnectedManually = true;
        if (Rooms().InRoom()) Rooms().LeaveRoom();
        if (Rooms().IsConnected()) Rooms().Disconnect();
    });
}

void TournamentPhotonHandler::OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) {
    DebugLogger.Log(
        fmt::format("The random join failed with code {}: {}", static_cast<int>(returnCode), message));
    // GameType is listed as a lobby property so that another player's random join can filter on
    // it; without that the two would not find each other.
    Rooms().CreateRoom({.MaxPlayers = Seats,
                        .Properties = {{RoomKeys::ReadyPlayers, std::vector<int>{}},
                                       {RoomKeys::GameType, TwoSeatGameType()}},
                        .LobbyProperties = {RoomKeys::GameType}});
    // Only the player who opens a room gets this handler, since he is the one who waits alone.
    BackManager::RegisterBack(&TournamentPhotonHandler::DisqualifyNotice);
}

void TournamentPhotonHandler::OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    DebugLogger.Log(
        fmt::format("Joining the room failed with code {}: {}", static_cast<int>(returnCode), message));
    // Outside a match the failure is only logged; in a match it starts another attempt to
    // reconnect.
    if (!InGame()) return;
    if (const auto reconnection = ReconnectingSystem::Instance()) reconnection->LocalReconnect();
}

void TournamentPhotonHandler::OnJoinedRoom() {
    MatchInHand::Instance()->CurrentRoom = Rooms().CurrentRoom()->Name;
    if (InGame()) {
        if (const auto reconnection = ReconnectingSystem::Instance()) reconnection->OnRejoinedRoom();
        return;
    }
    const auto hub = PhotonManager::Instance();
    GenericPopUp::HideLoading();
    PelvarPlayer::UpdatePlayerState(PlayerState::InRoom);
    hub->LogMatchEvent("Game_Started");
    // The room's creator enters himself at seat 0. The player who joins him only takes index 1
    // here, and his list entry is sent by the one already waiting, in OnPlayerEnteredRoom.
    if (Rooms().IsMasterClient()) {
        HomePhotonManager::Instance()->View().Call(
            "AddPlayersToList", hosted::CallTarget::AllBufferedViaServer, 0, 0, Rooms().LocalActor());
    } else {
        hub->SetIndex(1);
    }
}

void TournamentPhotonHandler::OnPlayerEnteredRoom(const hosted::RoomPlayer&) {
    if (InGame()) {
        if (const auto reconnection = ReconnectingSystem::Instance())
            reconnection->otherPlayerTryingToReconnect = false;
        return;
    }
    const auto waitingRoom = HomePhotonManager::Instance();
    waitingRoom->View().Call("AddPlayerToList", hosted::CallTarget::AllBufferedViaServer, 1);
    if (Rooms().IsMasterClient() && std::ssize(Rooms().PlayerList()) >= Seats) {
        // The queue's back handler is spent: the match begins.
        BackManager::ConsumeLastBack();
        // Hides the room before the start, so that random joins no longer find it.
        Rooms().SetRoomVisible(false);
        // Unlike the list calls this one is not buffered, so a player who rejoins later is not
        // told to begin again.
        waitingRoom->View().Call("BeginGame", hosted::CallTarget::All);
    }
}

// In the waiting room, a new master states the seat of each human again under his own name,
// skipping free seats and bots. The calls are buffered for later joiners.
void TournamentPhotonHandler::OnMasterClientSwitched(const hosted::RoomPlayer&) {
    if (InGame() || !Rooms().IsMasterClient()) return;
    const auto& seats = PhotonManager::Instance()->BufferedPlayers;
    for (int entry = 0; entry < std::ssize(seats); ++entry) {
        if (seats[entry].IsFree() || seats[entry].IsBot()) continue;
        HomePhotonManager::Instance()->View().Call("SetPlayerInList",
                                                   hosted::CallTarget::AllBufferedViaServer,
                                                   seats[entry].index, entry, seats[entry].ActorNumber);
    }
}

void TournamentPhotonHandler::OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) {
    if (!InGame()) return;
    const auto match = GameManager::Instance();
    // The match object may not exist yet. A departure before play has begun sends the remaining
    // player back to waiting; after that it is handled as a reconnection.
    if (match && match->IsStarted() && match->HasGameBegun()) {
        ReconnectingSystem::Instance()->OnPlayerLeftRoom(otherPlayer);
    } else {
        RestartWaitForGame();
    }
}

void TournamentPhotonHandler::OnDisconnected(hosted::DisconnectCause) {
    _waitUntilGameToShowDisconnect.Stop();
    const auto hub = PhotonManager::Instance();
    // Reads and clears the flag in one step. After a deliberate exit it is false again, so a later
    // drop of the connection is not mistaken for another one.
    const bool manually = std::exchange(MatchInHand::Instance()->DisconnectedManually, false);
    if (InGame()) {
        // A deliberate exit from a match only clears the seats, while a loss goes to the match's
        // own handling. Outside a match a deliberate exit needs nothing here, and a loss also
        // takes the player out of the queue.
        manually ? hub->ClearPlayerPositions() : OnDisconnectedInMatch();
    } else if (!manually) {
        IsReady = false;
        PelvarPlayer::UpdatePlayerState(PlayerState::Online);
        hub->ClearPlayerPositions();
        ShowConnectionIssue(hub->Guard([hub] { hub->DisconnectedCallback(); }));
    }
}

void TournamentPhotonHandler::OnLeftRoom() {
    using State = OverScenesElement::LoadingState;
    const auto overlay = OverScenesElement::Instance();
    if (Scenes::ActiveIndex() == GameStatics::HOME && overlay->CurrentLoadingState != State::Hidden &&
        overlay->CurrentLoadingState != State::Hiding) {
        overlay->HideLoading();
    }
    PhotonManager::Instance()->ClearPlayerPositions();
    // The flag is only read here, not cleared; OnDisconnected does that. On a deliberate exit from
    // a match, offline mode is left as it is.
    if (MatchInHand::Instance()->DisconnectedManually && InGame()) return;
    if (Rooms().OfflineMode()) Rooms().SetOfflineMode(false);
}

Step TournamentPhotonHandler::WaitUntilGameToShowDisconnect() {
    // The player is out of the queue from the moment the wait starts, not when the message finally
    // shows.
    IsReady = false;
    return BasePhotonManager::WaitUntilGameToShowDisconnect();
}

}  // namespace Pelvar
