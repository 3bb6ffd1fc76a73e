#pragma once

#include "game/online/hub/BasePhotonManager.h"

namespace Pelvar {

/// Brings the player into a room for a normal match. Matches on one device take the same way through the room
/// service's offline mode, where every step is answered at once.
class NormalPhotonManager final : public BasePhotonManager {
public:
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnDisconnected(hosted::DisconnectCause cause) override;

private:
    static void EnterOfflinePlay();
};

}  // namespace Pelvar
