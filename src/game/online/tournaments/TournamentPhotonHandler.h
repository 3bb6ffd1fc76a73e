#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/online/hub/BasePhotonManager.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// Brings the player of a tournament from its own lobby into a room for two, once he is ready, and keeps the
/// room until the match is over. Nobody is timed out of the queue and no bot is seated: the match begins as
/// soon as the second player is in.
class TournamentPhotonHandler final : public BasePhotonManager {
public:
    /// The local player's record in the selected tournament; none until he is registered and it is read.
    static inline std::optional<TournamentPlayerStats> PlayerStats;
    /// 0 once the server has named a prize tier for the local player, -1 otherwise.
    static inline int RewardTierIndex = -1;
    /// Queued for, or playing, a tournament match.
    static inline bool IsReady = false;

    /// The room service's lobby of a tournament.
    /// The lobby's screen, which comes later: it refreshes, and it opens unless it is open already, calling
    /// back when the player leaves it. The modes set them at start-up; each does nothing while the screen is
    /// away.
    static inline Action RefreshLobby;
    static inline std::function<void(Action onLeave)> OpenLobby;

    static std::string LobbyName(const TournamentInfo& tournament);
    /// The Ready button: queues the local player for a match.
    static void SetReady();
    /// Asks a player who waits alone whether to leave the queue.
    static void DisqualifyNotice();
    static void ResetValues();

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnDisconnected(hosted::DisconnectCause cause) override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) override;
    void OnMasterClientSwitched(const hosted::RoomPlayer& newMasterClient) override;
    void OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) override;

protected:
    Step WaitUntilGameToShowDisconnect() override;
};

}  // namespace Pelvar
