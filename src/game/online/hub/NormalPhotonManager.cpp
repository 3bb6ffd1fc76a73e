#include "game/online/hub/NormalPhotonManager.h"

#include "engine/core/Scenes.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

/// Normal rooms carry the two four-seat types exchanged.
int WireGameType(GamePlayType type) {
    switch (type) {
        case GamePlayType::Teams: return 2;
        case GamePlayType::FreeForAll: return 1;
        default: return 0;
    }
}

int Capacity(GamePlayType type) {
    return type == GamePlayType::Default ? 2 : 4;
}

}  // namespace

void NormalPhotonManager::OnConnectedToMaster() {
    if (Rooms().InLobby() || Rooms().OfflineMode()) {
        OnJoinedLobby();
    } else {
        Rooms().JoinLobby();
    }
}

void NormalPhotonManager::OnJoinedLobby() {
    if (!Rooms().IsConnectedAndReady() || GameStatics::Instance()->InGame) return;
    const GamePlayType type = PhotonManager::Instance()->GameType;
    Rooms().JoinRandomRoom({{RoomKeys::GameType, WireGameType(type)}}, Capacity(type));
}

void NormalPhotonManager::OnJoinedRoom() {
    GameStatics::Instance()->CurrentRoom = Rooms().CurrentRoom()->Name;
    if (GameStatics::Instance()->IsOffline) {
        EnterOfflinePlay();
        return;
    }

    const auto hub = PhotonManager::Instance();
    const auto waitingRoom = HomePhotonManager::Instance();
    GenericPopUp::HideLoading();
    PelvarPlayer::UpdatePlayerState(PlayerState::InRoom);
    hub->LogMatchEvent("Game_Started");
    if (!hub->IsOnline()) waitingRoom->BeginGame();
    if (Rooms().IsMasterClient()) {
        waitingRoom->View().Call("AddPlayersToList", hosted::CallTarget::AllBufferedViaServer, 0, 0,
                                 Rooms().LocalActor());
    } else if (hub->GameType == GamePlayType::Default) {
        hub->SetIndex(1);
    }
}

void NormalPhotonManager::EnterOfflinePlay() {
    const auto enter = [] {
        GameStatics::Instance()->InGame = true;
        PhotonManager::Instance()->GameType = GamePlayType::Default;
        PhotonManager::Instance()->SetIndex(0);
        Rooms().LoadLevel(GameStatics::GAMEPLAY);
    };
    OverScenesElement::Instance()->ShowLoading(enter, Translation::Get("Preparing-Game"));
}

void NormalPhotonManager::OnLeftRoom() {
    using State = OverScenesElement::LoadingState;
    const auto overlay = OverScenesElement::Instance();
    if (Scenes::ActiveIndex() == GameStatics::HOME && overlay->CurrentLoadingState != State::Hidden &&
        overlay->CurrentLoadingState != State::Hiding) {
        overlay->HideLoading();
    }

    const auto hub = PhotonManager::Instance();
    hub->ClearPlayerPositions();
    if (GameStatics::Instance()->DisconnectedManually && GameStatics::Instance()->InGame) return;
    if (GameStatics::Instance()->DisconnectedManually && hub->OnlineAi) {
        Rooms().Disconnect();
    } else {
        Rooms().SetOfflineMode(false);
    }
}

void NormalPhotonManager::OnDisconnected(hosted::DisconnectCause) {
    _waitUntilGameToShowDisconnect.Stop();
    if (!std::exchange(GameStatics::Instance()->DisconnectedManually, false)) return;

    const auto hub = PhotonManager::Instance();
    if (GameStatics::Instance()->InGame) {
        hub->ClearPlayerPositions();
    } else if (hub->OnlineAi) {
        hub->LoadCpu();
    }
}

}  // namespace Pelvar
