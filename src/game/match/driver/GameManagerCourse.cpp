// From the ready handshake to leaving the scene.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/Interstitial.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/banners/StartBanner.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchSeats.h"
#include "game/match/driver/MatchServices.h"
#include "game/match/nemesis/PVL_NemesisPanel.h"
#include "game/match/powder/PowderSystem.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/loading/OverScenesElement.h"
#include "hosted/rooms/RoomClient.h"
#include "protocol/Refusals.h"
#include "records/Tournaments.h"

namespace Pelvar {
namespace {

using hosted::CallTarget;

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[GameManager]:"};

// In place of an actor number, the master's own commands to the ready list.
constexpr int ConsumeReadyList = -1337;
// Negative like `ConsumeReadyList`, so that `SetReadyPlayers` can tell both commands from an actor
// number.
constexpr int ResetReadyList = -2000;

// After this many refusals `EnterFirebaseGame` stops asking.
constexpr int StakeAttempts = 10;

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

// A room without the property reads as an empty list, so nobody counts as ready yet. The caller
// must be in a room.
std::vector<int> ReadyList() {
    return hosted::FindProperty<std::vector<int>>(Rooms().CurrentRoom()->Properties,
                                                  MatchRoom::ReadyPlayersKey)
        .value_or(std::vector<int>{});
}

// Replaces the whole list. Whoever adds or removes one actor must read the list first and write it
// back complete.
void WriteReadyList(std::vector<int> actors) {
    Rooms().SetRoomProperties({{MatchRoom::ReadyPlayersKey, std::move(actors)}});
}

}  // namespace

void GameManager::Start() {
    StartStep(Handshake());
}

// Each device reports itself ready, the master waits for the reports of all present, and his
// `StartGame` call then starts the delay on every device. A match that is not online has nobody to
// wait for and starts directly.
Step GameManager::Handshake() {
    co_await NextFrame();
    if (!Rooms().InRoom()) co_return;
    if (!MatchRoom::Current().IsOnline()) {
        StartGame();
        co_return;
    }

    ReportReady();
    if (!Rooms().IsMasterClient()) co_return;
    // Losing the room ends this wait too, so the next line has to find out which of the two
    // happened. It also stops the start if a player has left on purpose meanwhile.
    co_await Until([this] { return !Rooms().InRoom() || IsEveryoneReady(); });
    if (!Rooms().InRoom() || MatchInHand::Instance()->OtherPlayerIntentionallyLeft) co_return;
    // Called directly, not sent, so `FromSelf` is filled in by hand. Without it the sender check
    // would refuse an id that is not the sender's own.
    SetReadyPlayers(ConsumeReadyList, false, {.FromSelf = true});
    View().Call("StartGame", CallTarget::All);
}

// The master's report goes to everyone, and makes those who were ready before him report again.
void GameManager::ReportReady() const {
    const CallTarget target = Rooms().IsMasterClient() ? CallTarget::All : CallTarget::MasterClient;
    View().Call("SetReadyPlayers", target, Rooms().LocalActor(), true);
}

// Goes by the players who are in the room now, so someone who left does not hold up the start and
// surplus entries do no harm. With players 1, 2 and 3 and the list {1, 3}, it is false until 2
// reports.
bool GameManager::IsEveryoneReady() const {
    const std::vector<int> ready = ReadyList();
    return std::ranges::all_of(Rooms().PlayerList(), [&](const hosted::RoomPlayer& player) {
        return std::ranges::count(ready, player.ActorNumber) > 0;
    });
}

// Has two roles. On the master it changes the ready list; on any other device it is the master's
// question, answered with a report. That answer goes to the master alone, so the exchange ends
// there.
void GameManager::SetReadyPlayers(int id, bool start, const hosted::CallInfo& call) {
    DebugLogger.Log(fmt::format("SetReadyPlayers id: {}, master: {}", id, Rooms().IsMasterClient()));
    if (!Rooms().IsMasterClient()) {
        if (call.Require(call.FromMaster, "only the master asks who is ready")) ReportReady();
        return;
    }
    if (!call.Require(call.FromSelf || id == call.Sender, "a player reports only for himself")) return;

    if (id == ConsumeReadyList) {
        DebugLogger.Log("SetReadyPlayers Starting game");
        // No actor has the number 0.
        WriteReadyList(std::vector<int>(5, 0));
    } else if (id == ResetReadyList) {
        DebugLogger.Log("SetReadyPlayers Resetting ready list");
        WriteReadyList({});
        ReportReady();
    } else {
        std::vector<int> ready = ReadyList();
        // A repeated report finds its id listed and does not add it twice.
        const bool listed = std::ranges::count(ready, id) > 0;
        if (listed && !start) {
            DebugLogger.Log(fmt::format("SetReadyPlayers Removing player {}", id));
            std::erase(ready, id);
        } else if (!listed) {
            DebugLogger.Log(fmt::format("SetReadyPlayers Adding player {}", id));
            ready.push_back(id);
        }
        WriteReadyList(std::move(ready));
    }
}

void GameManager::StartGame() {
    // The first call wins, and later ones find `_delayBegun` set. The test for a leaver comes
    // first, so a start refused for that reason does not use up the flag.
    if (MatchInHand::Instance()->OtherPlayerIntentionallyLeft || std::exchange(_delayBegun, true)) return;
    StartStep(BeginDelay());
}

// Runs on every device by itself, so they do not finish at the same moment. `BeginPlay` makes up
// for that by waiting for `_isStarted`.
Step GameManager::BeginDelay() {
    const int filledSeats = NumberOfPlayers();
    if (const MatchRoom& room = MatchRoom::Current(); room.IsOnline()) {
        // A table for two waits for both seats even if only one was taken when the delay began.
        const int seats = room.HasTwoSeats() ? 2 : filledSeats;
        co_await Until([this, seats] { return SeatCount() >= seats; });
    } else {
        co_await Seconds(2);
    }
    MatchSeats::Current().Collect();
    MatchEvents::Get().PlayersGathered();
    co_await Seconds(3);

    // Opens two gates: `BeginPlay` goes on, and `SentByShooter` starts to accept the shooter's
    // calls.
    _isStarted = true;
    _matchStartTime = Time::Now();
    StrikeController::Instance()->ChangeStrikerSkin();
    OverScenesElement::Instance()->HideLoading();
    PowderSystem->BeginPowder(MatchServices::Current().PowderUses());

    // The room's settings are shared, so one device changes them for all.
    if (!Rooms().IsMasterClient()) co_return;
    if (MatchInHand::Instance()->GameMode != MatchInHand::OnlineGameMode::VIP) Rooms().SetRoomVisible(false);
    co_await Seconds(1);
    // A player who drops out must be able to come back.
    Rooms().SetRoomOpen(true);
}

void GameManager::BeginGame() {
    StartStep(BeginPlay());
}

Step GameManager::BeginPlay() {
    // The master's word can arrive while this device is still in its own delay.
    co_await Until([this] { return _isStarted; });
    const MatchRoom& room = MatchRoom::Current();
    // The powder's countdown runs on behind the notice that the match has fallen through; no stake is due
    // then.
    if (room.IsOnline() && !Rooms().InRoom() && !MatchInHand::Instance()->Reconnecting) co_return;
    _rewardDisplay->SetActive(room.IsPaidMatch());

    const auto spreadPucks = [this] {
        for (const auto& puck : _pucks) puck->MoveStriker();
    };
    // `_hasGameBegun` is set in the second callback and not here, so a forfeit request is refused
    // until the banner has called back.
    _startBanner->Show(spreadPucks, Guard([this] {
                           _hasGameBegun = true;
                           BeginTimer(0);
                           if (IsMyTurn()) StrikeController::Instance()->BeginRotatingTouchIndicator();
                           RevealNemesis();
                       }));
    // Both tests are needed: a bot may be on turn on every device, but only the master may play
    // its shot.
    if (IsBotsTurn() && IsShotAuthority()) StrikeController::Instance()->StartBotRoutine();

    room.LogMatchEvent("Game_Fees_Paid");
    if (room.IsPaidMatch()) EnterFirebaseGame();
    if (const TournamentInfo* tournament = MatchInHand::TournamentOfMatch(); tournament && room.LooksOnline())
        StartStep(FinishBeforeTournamentEnds(tournament->LobbyStats.EndDate));
}

Step GameManager::FinishBeforeTournamentEnds(JDateTime end) {
    // Time for the result to reach the server, whose clock may run a little ahead.
    constexpr std::int64_t Margin = 15'000;
    // With an end at 12:00:00 the wait is over at 11:59:45.
    const JDateTime last = end.AddMilliseconds(-Margin);
    co_await Until([last] { return JDateTime::Now() >= last; });
    // Not in the middle of a shot, whose pucks would otherwise be left out.
    co_await Until([] { return StrikeController::Instance()->IsInBase; });
    MatchEvents::Get().TournamentClosing();
}

void GameManager::RevealNemesis() {
    const std::string& nemesis = MatchServices::Current().Profile().Nemesis;
    // A seat's `UserId` can be empty as well, so an empty nemesis would match a player without an
    // id.
    if (nemesis.empty()) return;
    for (int seat = 0; seat < SeatCount(); ++seat) {
        if (PlayerInfoUi[seat]->PlayerInfo.UserId != nemesis) continue;
        StartStep(NemesisPanel->Show(seat));
        return;
    }
}

// Calls itself again from the refusal callback until the stake is accepted or the attempts run
// out. One counter serves both the tournament and the tier.
void GameManager::EnterFirebaseGame() {
    if (_timesTriedToEnterGame >= StakeAttempts) return;
    if (const TournamentInfo* tournament = MatchInHand::TournamentOfMatch()) {
        MatchServices::Current().EnterTournamentGame(tournament->TournamentId, Guard([this](int) {
                                                         ++_timesTriedToEnterGame;
                                                         EnterFirebaseGame();
                                                     }));
        return;
    }
    if (!MatchInHand::Instance()->SelectedTier) return;
    const PVL_Tier tier = *MatchInHand::Instance()->SelectedTier;
    // The callback holds its own copy of the id, because the answer comes later and `SelectedTier`
    // may have changed by then.
    const std::string tierId = tier.Id;
    MatchServices::Current().EnterGame(tier, Guard([this, tierId](int code) {
                                           // This refusal is reported and ends the attempts; any
                                           // other counts as one and is tried again.
                                           if (code == protocol::refusals::EnterGame::TooFewCoins) {
                                               MatchServices::Current().ReportTooFewCoins(tierId);
                                               return;
                                           }
                                           ++_timesTriedToEnterGame;
                                           EnterFirebaseGame();
                                       }));
}

void GameManager::EndIfBoardIsClear() {
    if (_totalPucksInHole == std::ssize(_pucks)) StartStep(EndWhenStrikerIsBack());
}

// Not during a pause: the player who is away must learn of the end too.
Step GameManager::EndWhenStrikerIsBack() {
    co_await Until(
        [] { return StrikeController::Instance()->IsInBase && !MatchInHand::Instance()->IsPaused; });
    // Counted again because a puck may have come back during the wait: at 18 of 19 the match goes
    // on.
    if (_totalPucksInHole == std::ssize(_pucks)) ShowResults();
}

void GameManager::ShowResults() {
    MatchEvents::Get().ResultsDue();
}

void GameManager::GameEnded() {
    // Must come before `HideReconnectLoading`, which raises `PlayersGathered` as long as a started
    // match has not ended.
    _hasGameEnded = true;
    MatchRoom::Current().StopReconnecting();
    OverScenesElement::Instance()->HideLoading();
    HideReconnectLoading();
}

void GameManager::ExitGame() {
    // Several paths lead here, among them the reconnect screen and the player's own
    // `IntentionalLeave`. Only the first call leaves the room and loads a scene.
    if (std::exchange(_exiting, true)) return;
    MatchRoom::Current().StopReconnecting();
    MatchRoom::Current().Leave();
    PauseTimers();
    OverScenesElement::Instance()->ShowLoading([] {
        // Reads the flag and clears it in one step, so the next match does not start out as
        // offline. An offline match returns to `PRELOGIN`, any other to `HOME`.
        if (std::exchange(MatchInHand::Instance()->IsOffline, false)) {
            Rooms().LoadLevel(GameStatics::PRELOGIN);
        } else {
            ShowInterstitial([] { Rooms().LoadLevel(GameStatics::HOME); });
        }
    });
}

}  // namespace Pelvar
