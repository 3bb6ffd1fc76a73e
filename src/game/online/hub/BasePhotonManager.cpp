/*
 * Holds what the online modes share: opening the connection, telling the player that it was lost,
 * and getting back into a match or out of it. ConnectToPhoton leads to the mode's own
 * OnConnectedToMaster, at once if the connection already stands. A loss in a started match goes to
 * ReconnectingSystem until its limit is reached, while a loss before that is held by a step until
 * the match exists. InGame and DisconnectedManually in MatchInHand carry the state between these
 * calls.
 */
#include "game/online/hub/BasePhotonManager.h"

#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr int LooksForTheMatch = 10;

}  // namespace

void BasePhotonManager::ConnectToPhoton() {
    auto& rooms = hosted::RoomClient::Instance();
    PhotonManager::Instance()->GameState = GameplayState::Online;
    MatchInHand::Instance()->DisconnectedManually = false;
    // A room left over from a match on this device must not pass for a connection.
    rooms.SetOfflineMode(false);
    // With a standing connection the handler's own callback is called directly, and the player
    // info is not set again.
    if (rooms.IsConnected()) {
        OnConnectedToMaster();
        return;
    }
    PhotonManager::Instance()->SetPhotonPlayerInfo();
    rooms.Connect();
}

void BasePhotonManager::ShowDisconnectPopup(Action callback) {
    if (hosted::RoomClient::Instance().InRoom()) PhotonManager::LeaveAndDisconnect();
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Disconnected-Title"))
        .SetMessage(Translation::GetRaw("Disconnected-Message"))
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Okay"), std::move(callback))
        .Show();
}

void BasePhotonManager::ShowConnectionIssue(const Action& onClose) {
    GenericPopUp::HideLoading();
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Connection-Issue-Title"))
        .SetMessage(Translation::GetRaw("Connection-Issue-Message"))
        .OnSubmit(Translation::Get("Close"), onClose)
        .OnCancel({}, onClose)
        .Show();
}

// True tells the caller not to look for another room, even when neither branch below had anything
// to do.
bool BasePhotonManager::RejoinMatchFromLobby() {
    const MatchInHand& state = *MatchInHand::Instance();
    if (!state.InGame) return false;
    if (state.Reconnecting && !state.CurrentRoom.empty()) {
        hosted::RoomClient::Instance().JoinRoom(state.CurrentRoom);
    } else if (const auto reconnection = ReconnectingSystem::Instance()) {
        reconnection->CouldNotReconnect(true, false, state.PlayerIndex);
    }
    return true;
}

void BasePhotonManager::OnDisconnectedInMatch() {
    const auto match = GameManager::Instance();
    if (!match || !match->IsStarted()) return RestartWaitForGame();
    const auto reconnection = ReconnectingSystem::Instance();
    if (reconnection->TimesDisconnectedFromGame < ReconnectingSystem::MostLosses) {
        return reconnection->LocalReconnect();
    }
    reconnection->Stop();
    match->PauseGame(false);
    // The match is left when the popup closes, but the seats are cleared right away, while it is
    // still open.
    ShowConnectionIssue(match->Guard([match] { match->ExitGame(); }));
    PhotonManager::Instance()->ClearPlayerPositions();
}

void BasePhotonManager::RestartWaitForGame() {
    // Stopping the earlier wait first keeps a second loss from showing two popups.
    _waitUntilGameToShowDisconnect.Stop();
    _waitUntilGameToShowDisconnect = PhotonManager::Instance()->StartStep(WaitUntilGameToShowDisconnect());
}

Step BasePhotonManager::WaitUntilGameToShowDisconnect() {
    co_await Until([] { return MatchInHand::Instance()->InGame; });
    // One look a second gives the match about ten seconds to appear once InGame is set.
    for (int look = 0; look < LooksForTheMatch; ++look) {
        if (const auto match = GameManager::Instance()) {
            OverScenesElement::Instance()->HideLoading();
            ShowDisconnectPopup(match->Guard([match] { match->ExitGame(); }));
            co_return;
        }
        co_await RealSeconds(1);
    }

    OverScenesElement::Instance()->HideLoading();
    // Cleared before disconnecting, because the report of a loss is handled by this flag: were it
    // still set, OnDisconnectedInMatch would start this wait all over.
    MatchInHand::Instance()->InGame = false;
    if (auto& rooms = hosted::RoomClient::Instance(); rooms.IsConnected()) {
        rooms.LeaveRoom();
        rooms.Disconnect();
    } else {
        // There is no connection left to end, so the mode is told directly.
        OnDisconnected(hosted::DisconnectCause::None);
    }
}

}  // namespace Pelvar
