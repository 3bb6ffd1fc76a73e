#pragma once

#include <optional>
#include <string>

#include "game/foundation/Instancer.h"
#include "game/online/reconnect/SyncGame.h"
#include "hosted/rooms/CallInfo.h"
#include "hosted/rooms/Room.h"

namespace Pelvar {

/// Carries a running match over a lost connection, this device's or another's. The match is paused until the
/// player is back or a bot has his seat; the master then sends its state, and every device starts from that.
class ReconnectingSystem final : public Instancer<ReconnectingSystem> {
public:
    // In seconds from the first drop.
    static constexpr double TRYING_TO_RECONNET_THRESHOLD = 15;
    static constexpr double OTHER_PLAYER_TRYING_TO_RECONNECT_THRESHOLD = 20;
    /// A device stops trying once it has counted this many.
    static constexpr int MostLosses = 3;

    bool tryingToReconnect = false;
    bool otherPlayerTryingToReconnect = false;
    int TimesDisconnectedFromGame = 0;

    // The mode handlers report these.

    /// The connection is lost, or an attempt to get back has failed.
    void LocalReconnect();
    void OnRejoinedRoom();
    void OnPlayerLeftRoom(const hosted::RoomPlayer& player);

    /// Starts or resumes the wait for a seat that is marked `IsReconnecting`.
    void OnOtherPlayerDisconnected(int seat);
    /// Ends a wait: this device's with a popup that leads out, another's with a bot.
    void CouldNotReconnect(bool isMe, bool forceShow, int seat);
    /// For the master, when a vacant seat has been taken.
    void Reconnected() const;
    /// Ends every wait.
    void Stop();

    static SyncGame GetSyncGame();

    void Start() override;

private:
    void GiveUp();
    Step _Reconnect();
    Step CountDown(int seconds, int seat);

    void _Reconnected();
    Step Resynchronise();
    void SyncGameRPC(const std::string& json, const hosted::CallInfo& call);
    static void RestoreSyncGame(const SyncGame& record);
    static void RefreshUi();
    static std::optional<int> FirstVacantSeat();

    /// In real time; -1 while connected.
    double firstDisconnectTime = -1;
    bool _hasGivenUp = false;
    Job _countdown;
    Job _rejoinLoop;
    Job _resynchronisation;
};

}  // namespace Pelvar
