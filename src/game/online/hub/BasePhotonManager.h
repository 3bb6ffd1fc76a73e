#pragma once

#include "game/foundation/Prelude.h"
#include "hosted/rooms/RoomCallbacks.h"

namespace Pelvar {

/// The handler of one online mode. The hub forwards the room service's callbacks to it and runs its steps.
class BasePhotonManager : public Object, public hosted::RoomCallbacks {
public:
    virtual void ConnectToPhoton();
    virtual void CancelJoiningGame() {}

    /// Leaves the room and tells the player; `callback` runs when the popup is closed.
    static void ShowDisconnectPopup(Action callback);
    /// Tells the player that the connection was lost; `onClose` runs however the popup is closed.
    static void ShowConnectionIssue(const Action& onClose);

protected:
    /// For a loss while the match's scene is still loading: shows the popup once the match is there.
    virtual Step WaitUntilGameToShowDisconnect();
    void RestartWaitForGame();
    /// The device lost the room service during a match: it rejoins, or after too many losses leaves the
    /// match.
    void OnDisconnectedInMatch();
    /// In the lobby during a match: rejoins its room, or gives the match up. False outside a match.
    static bool RejoinMatchFromLobby();

    Job _waitUntilGameToShowDisconnect;
};

}  // namespace Pelvar
