// Waiting for a connection or a player to come back.
#include "game/online/reconnect/ReconnectingSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/seats/PlayerInstantiator.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::Full, "[ReconnectingSystem]:"};

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

GameManager& Match() {
    return *GameManager::Instance();
}

/// By the user that the server vouches for, since a player can publish any "Index".
bool IsPlayedBy(const PlayerInfo& seat, const hosted::RoomPlayer& player) {
    return !seat.IsBot() && seat.PlayerInfoUi->PlayerInfo.UserId == player.UserId;
}

}  // namespace

REGISTER_COMPONENT(ReconnectingSystem);

void ReconnectingSystem::Start() {
    Match().View().On("_Reconnected", *this, &ReconnectingSystem::_Reconnected,
                      [](const hosted::CallInfo& call) { return call.FromMaster && Match().IsStarted(); });
    // Only the sender is checked here. Whether a state is due, and whether it fits this match, is
    // checked in SyncGameRPC.
    Match().View().On("SyncGameRPC", *this, &ReconnectingSystem::SyncGameRPC, hosted::SentByMaster);
}

// Leaves firstDisconnectTime and _hasGivenUp alone. LocalReconnect calls this on each attempt and
// must go on measuring from the first drop.
void ReconnectingSystem::Stop() {
    for (const Job& step : {_countdown, _rejoinLoop, _resynchronisation}) step.Stop();
    tryingToReconnect = otherPlayerTryingToReconnect = false;
}

void ReconnectingSystem::LocalReconnect() {
    Stop();
    if (_hasGivenUp) return;
    // Only the first report of an outage sets the time and counts as a loss. After a drop at 100
    // s, failures at 104 s and 110 s try again, while one at 115 s reaches the 15 seconds and
    // gives up.
    if (firstDisconnectTime < 0) {
        DebugLogger.Log("The connection is lost");
        firstDisconnectTime = Time::RealNow();
        ++TimesDisconnectedFromGame;
    }
    if (Time::RealNow() - firstDisconnectTime >= TRYING_TO_RECONNET_THRESHOLD ||
        MatchInHand::Instance()->CurrentRoom.empty()) {
        return GiveUp();
    }
    Match().PauseGame(false);
    // These flags end at different points: tryingToReconnect on rejoining, Reconnecting in
    // _Reconnected or GiveUp, and AwaitsState only when SyncGameRPC has accepted the master's
    // record.
    tryingToReconnect = MatchInHand::Instance()->Reconnecting = MatchInHand::Instance()->AwaitsState = true;
    _rejoinLoop = StartStep(_Reconnect());
}

// A failure of either request is reported, and leads back to `LocalReconnect`.
Step ReconnectingSystem::_Reconnect() {
    // Each run makes a single request. The repetition comes from LocalReconnect, which starts a
    // new run after a failure.
    if (Rooms().IsConnected()) {
        co_await RealSeconds(1);
        Rooms().JoinRoom(MatchInHand::Instance()->CurrentRoom);
    } else {
        co_await RealSeconds(3);
        Rooms().Connect();
    }
}

void ReconnectingSystem::GiveUp() {
    DebugLogger.Log("Giving up");
    Stop();
    // Set before leaving, so that if the disconnection is reported as a lost connection,
    // LocalReconnect returns without starting over.
    _hasGivenUp = true;
    MatchInHand::Instance()->Reconnecting = false;
    PhotonManager::LeaveAndDisconnect();
    Match().HideReconnectLoading();
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Reconnect-Failed-Title"))
        .SetMessage(Translation::GetRaw("Reconnect-Failed-Message"))
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Okay"), Guard([] { Match().ExitGame(); }))
        .Show();
}

void ReconnectingSystem::OnRejoinedRoom() {
    // Being in the room is not yet the end of the outage. firstDisconnectTime stays set until
    // _Reconnected, so a drop before then continues the same 15 seconds.
    tryingToReconnect = false;
    PlayerInstantiator::CreateOwnSeat(MatchInHand::Instance()->PlayerIndex);
    // Who has gone meanwhile must be known here too, in case this device is or becomes the master.
    for (const auto& seat : PlayerInstantiator::Instance()->PlayersInfo) {
        const auto playsIt = [&](const hosted::RoomPlayer& player) { return IsPlayedBy(*seat, player); };
        // Assigns both ways: a seat whose user is in the room loses the mark, one whose user is
        // absent gets it, and a bot's seat is never marked.
        seat->PlayerInfoUi->IsReconnecting =
            !seat->IsBot() && std::ranges::none_of(Rooms().PlayerList(), playsIt);
    }
}

void ReconnectingSystem::OnPlayerLeftRoom(const hosted::RoomPlayer& player) {
    for (const auto& seat : PlayerInstantiator::Instance()->PlayersInfo) {
        if (!IsPlayedBy(*seat, player)) continue;
        // The mark must be set before the wait starts, because CouldNotReconnect and
        // FirstVacantSeat go by it.
        seat->PlayerInfoUi->IsReconnecting = true;
        // The driver sees to the seat of a player who has chosen to leave.
        if (std::exchange(MatchInHand::Instance()->OtherPlayerIntentionallyLeft, false)) return;
        return OnOtherPlayerDisconnected(seat->PlayerIndex);
    }
    // He had no seat, but he may have been the master and have owed the others the state.
    if (MatchInHand::Instance()->IsPaused && Rooms().IsMasterClient()) Reconnected();
}

void ReconnectingSystem::OnOtherPlayerDisconnected(int seat) {
    DebugLogger.Log(fmt::format("Waiting for seat {}", seat));
    // Only one seat is waited for at a time. A pending resynchronisation is stopped as well, since
    // the state is not to be sent while a seat is vacant.
    _countdown.Stop();
    _resynchronisation.Stop();
    Match().PauseGame(true);
    otherPlayerTryingToReconnect = true;

    // This is the seat's own time, not this class's member of the same name. A time already set is
    // kept, so the call resumes a wait and does not restart it.
    double& droppedAt = Match().PlayerInfoUi.at(seat)->firstDisconnectTime;
    if (droppedAt <= 0) droppedAt = Time::RealNow();
    // A seat dropped at 100 s and reported again at 112 s has 8 seconds left. At 125 s the result
    // is -5, and CountDown skips its wait. The cast below cuts fractions, so 7.9 becomes 7.
    const double left = OTHER_PLAYER_TRYING_TO_RECONNECT_THRESHOLD - (Time::RealNow() - droppedAt);
    _countdown = StartStep(CountDown(static_cast<int>(left), seat));
}

Step ReconnectingSystem::CountDown(int seconds, int seat) {
    // Even with no time left, one frame passes, so CouldNotReconnect never runs inside the call
    // that started the countdown.
    co_await NextFrame();
    if (seconds > 0) co_await Seconds(seconds);
    CouldNotReconnect(false, false, seat);
}

void ReconnectingSystem::CouldNotReconnect(bool isMe, bool forceShow, int seat) {
    // An unforced call about this device gives way to a wait that is already running.
    if (isMe && !forceShow && (tryingToReconnect || otherPlayerTryingToReconnect)) return;
    // If this device is itself cut off, the end of another seat's wait also ends in giving up.
    if (forceShow || tryingToReconnect) return GiveUp();
    // Only the master fills seats, and the mark is read again because the player may have returned
    // during the countdown.
    if (Rooms().IsMasterClient() && Match().PlayerInfoUi.at(seat)->IsReconnecting) {
        PlayerInstantiator::CreateBotSeat(seat);
    }
    Match().HideReconnectLoading();
}

void ReconnectingSystem::Reconnected() const {
    Match().View().Call("_Reconnected", hosted::CallTarget::All);
}

std::optional<int> ReconnectingSystem::FirstVacantSeat() {
    // The lowest seat comes first: with seats 1 and 3 vacant this gives 1, and seat 3 is found
    // when the question is asked again after seat 1 is filled.
    for (int seat = 0; seat < Match().SeatCount(); ++seat) {
        if (Match().PlayerInfoUi[seat]->IsReconnecting) return seat;
    }
    return std::nullopt;
}

}  // namespace Pelvar
