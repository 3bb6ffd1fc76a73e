// How the master fills the waiting room's seats and starts the match.
#include <algorithm>

#include "engine/core/Random.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/BotRoster.h"
#include "game/online/hub/NormalPhotonManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/waiting/HomePhotonManager.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

using hosted::CallTarget;
using Seat = PVL_BufferedPlayer;

/// Opposite the creator's.
constexpr int PartnerSeat = 2;
// Seats run from 0 to 3, so a player count above this means that four people are in the room.
constexpr int LastSeat = 3;
constexpr int BotDelayAfterMasterSwitch = 10;

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

int PlayerCount() {
    return static_cast<int>(Rooms().PlayerList().size());
}

const auto& Seats() {
    return PhotonManager::Instance()->BufferedPlayers;
}

bool IsTeamGame() {
    return PhotonManager::Instance()->GameType == GamePlayType::Teams;
}

// The index of the first seat that meets the condition, or nothing. Callers must test it before
// use, as 0 is a valid seat.
std::optional<int> FirstSeat(const auto& condition) {
    const auto found = std::ranges::find_if(Seats(), condition);
    return found == Seats().end() ? std::nullopt : std::optional<int>(found - Seats().begin());
}

// A seat held by a person whose actor number is no longer in the room. Bots are not in the room's
// player list, so they are excluded first.
bool IsAbsent(const Seat& seat) {
    return !seat.IsFree() && !seat.IsBot() && !Rooms().CurrentRoom()->FindPlayer(seat.ActorNumber);
}

/// The seat list changes on this device too only when the call has come back from the server.
template <class... Arguments>
void Announce(const char* call, Arguments... arguments) {
    HomePhotonManager::Instance()->View().Call(call, CallTarget::AllBufferedViaServer, arguments...);
}

void AddBot(const UserInfo& bot) {
    Announce("AddBotToList", base::ToJson(bot));
}

void GiveSeat(int seat, int actorNumber) {
    // The bot's removal has to be sent ahead of the newcomer's call, as the seat must be empty
    // when that one is carried out.
    if (Seats()[seat].IsBot()) Announce("RemovePlayerFromList", seat);
    Announce("AddPlayersToList", seat, seat, actorNumber);
}

/// Players who entered at the same moment may have been given the same seat.
void SeatTheUnseated() {
    // Lists the seats that may be given away, bots first, then free ones, then those of absent
    // players. With a bot in seat 1, an absent player in 2 and seat 3 free, the order is 1, 3, 2.
    std::vector<int> spare;
    for (const auto holds : {&Seat::IsBot, &Seat::IsFree}) {
        for (int seat = 0; seat <= LastSeat; ++seat) {
            if ((Seats()[seat].*holds)()) spare.push_back(seat);
        }
    }
    for (int seat = 0; seat <= LastSeat; ++seat) {
        // FreeSeatsOfTheAbsent may have just announced these, but they look taken until its calls
        // come back.
        if (IsAbsent(Seats()[seat])) spare.push_back(seat);
    }
    // The seat list does not change during this loop, so the iterator has to move on to keep two
    // players from getting the same seat. When the spare seats run out, the remaining players are
    // passed over.
    auto next = spare.begin();
    for (const hosted::RoomPlayer& player : Rooms().PlayerList()) {
        if (std::ranges::count(Seats(), player.ActorNumber, &Seat::ActorNumber) > 0 || next == spare.end())
            continue;
        Announce("SetPlayerInList", *next, *next, player.ActorNumber);
        ++next;
    }
}

Wait BotInterval() {
    return Seconds(Random::Range(6, 10));
}

}  // namespace

void NormalPhotonManager::SeatNewcomer(int actorNumber) {
    if (!Rooms().IsMasterClient()) return;
    if (!PhotonManager::Instance()->HasTwoSeats()) return SeatAtTableOfFour(actorNumber);

    // The opponent has come, so the step that would disconnect and bring in a bot must not fire
    // any more.
    StopFillingSeats();
    Announce("AddPlayerToList", 1);
    PhotonManager::Instance()->OnlineAi = false;
    Rooms().SetRoomVisible(false);
    HomePhotonManager::Instance()->View().Call("BeginGame", CallTarget::All);
}

void NormalPhotonManager::SeatAtTableOfFour(int actorNumber) {
    // A friend's room was created hidden. Once somebody has entered, strangers may fill the rest,
    // unless the beginning has already hidden the room for good.
    if (MatchInHand::Instance()->InvitedFriendInfo && !_beginning) Rooms().SetRoomVisible(true);
    const Seat& partner = Seats()[PartnerSeat];
    // Remembered before any call goes out. Swapping a bot for a player leaves the number of free
    // seats as it was, so such an arrival does not start the match by itself.
    const bool replacesRival = !IsTeamGame() && partner.IsBot();
    std::optional<int> seat = FirstSeat(&Seat::IsFree);
    // A bot in seat 2 is replaced first in either mode, and in a team game seat 2 is also taken
    // first when free. With seats 1 and 2 both free, a newcomer gets 2 in a team game but 1 in a
    // free-for-all. Only when nothing is free does a bot elsewhere make way.
    if (partner.IsBot() || (IsTeamGame() && partner.IsFree())) seat = PartnerSeat;
    if (!seat) seat = FirstSeat(&Seat::IsBot);
    if (seat) GiveSeat(*seat, actorNumber);

    // The test does not see the newcomer's seat yet, and would keep a room full of players waiting.
    if (PlayerCount() > LastSeat || (!replacesRival && ShouldBeginGame())) StartBeginning();
}

// A full table can begin. A free-for-all may also begin with three, unless shouldFourPlayers asks
// for the fourth; a team game needs all four.
bool NormalPhotonManager::ShouldBeginGame() const {
    const auto free = std::ranges::count_if(Seats(), &Seat::IsFree);
    return free == 0 || (free == 1 && !shouldFourPlayers && !IsTeamGame());
}

void NormalPhotonManager::FreeSeatsOfTheAbsent() {
    for (const Seat& seat : Seats()) {
        if (IsAbsent(seat)) Announce("RemovePlayerFromList", seat.index);
    }
}

// The old master's buffered calls have gone with him, so a later joiner needs all the seats from this one.
void NormalPhotonManager::AnnounceSeatsAgain() {
    // The removals are still on their way when the loop below runs, which is why it tests for
    // absence again.
    FreeSeatsOfTheAbsent();
    if (PhotonManager::Instance()->HasTwoSeats()) {
        // Whoever joins a room for two takes the second seat.
        Announce("RemovePlayerFromList", 1);
        // The new master moves to the creator's seat, after the second seat was emptied for the
        // next one to join.
        Announce("SetPlayerInList", 0, 0, Rooms().LocalActor());
    } else {
        for (int place = 0; place <= LastSeat; ++place) {
            const Seat& seat = Seats()[place];
            if (seat.IsBot()) {
                Announce("SetBotToList", base::ToJson(seat.BotInfo), place);
            } else if (!seat.IsFree() && !IsAbsent(seat)) {
                // The seat's own index and its place in the list are sent separately, so both
                // survive the repeat.
                Announce("SetPlayerInList", seat.index, place, seat.ActorNumber);
            }
        }
    }
    // The old master's filling step ran on his device, so the filling starts afresh here.
    StartBotFill(BotDelayAfterMasterSwitch);
}

void NormalPhotonManager::StartBotFill(int delay) {
    connectingBots.Stop();
    connectingBots = PhotonManager::Instance()->StartStep(ConnectBots(delay));
}

void NormalPhotonManager::StartBeginning() {
    // Several arrivals and the bot filling can all ask for the start; only the first one begins
    // the countdown.
    if (!_beginning) _beginning = PhotonManager::Instance()->StartStep(BeginGame());
}

void NormalPhotonManager::StopFillingSeats() {
    // This includes a countdown that is already running.
    for (const Job& step : {ConnectToOnlineAi, connectingBots, _beginning}) step.Stop();
}

Step NormalPhotonManager::_ConnectToOnlineAi() {
    // Drawn before the wait, so that the profile has that time to arrive.
    const BotRoster bots(1);
    co_await Seconds(Random::Range(18, 26));
    // The world may have changed during the wait: a match may have started, the master may be
    // another, or an opponent may have come.
    if (MatchInHand::Instance()->InGame || !Rooms().IsMasterClient() || PlayerCount() > 1) co_return;

    const auto hub = PhotonManager::Instance();
    hub->GameState = GameplayState::Bot;
    hub->OnlineAi = true;
    MatchInHand::Instance()->BotInfo = WithOwnFace(BasicInfoOf(bots[0]));
    // Together with OnlineAi this makes OnDisconnected call LoadCpu instead of reporting a lost
    // connection, so both are set before Disconnect.
    MatchInHand::Instance()->DisconnectedManually = true;
    // The report of this starts the match on this device.
    Rooms().Disconnect();
}

Step NormalPhotonManager::ConnectBots(int delay) {
    const BotRoster bots(3);
    if (Seats()[1].IsFree() || PhotonManager::Instance()->HasTwoSeats()) {
        co_await Seconds(delay);
        // The count covers people only. With four of them there is no place for a bot.
        if (PlayerCount() <= 3) AddBot(bots[0]);
    }
    const bool partnerMissing = Seats()[PartnerSeat].IsFree();
    co_await BotInterval();
    if (partnerMissing) {
        if (PlayerCount() <= 3) AddBot(bots[1]);
        co_await BotInterval();
    }
    // Decides whether a free-for-all gets a fourth player, and ShouldBeginGame reads it as well.
    // With one player and two bots seated, false lets the match begin with three, and true adds
    // the last bot.
    shouldFourPlayers = Random::Range(0, 2) == 1;
    if (IsTeamGame() ? PlayerCount() <= 3 : shouldFourPlayers && PlayerCount() <= 2) AddBot(bots[2]);
    StartBeginning();
}

Step NormalPhotonManager::BeginGame() {
    connectingBots.Stop();
    ConnectToOnlineAi.Stop();
    // Hidden and closed before the pauses, so that nobody can enter while the seats are being
    // settled.
    Rooms().SetRoomVisible(false);
    Rooms().SetRoomOpen(false);
    HomePhotonManager::Instance()->View().Call("TurnOffCancelButton", CallTarget::All);
    co_await Seconds(3);

    FreeSeatsOfTheAbsent();
    // Follows the freeing, so a seat's removal reaches the server before its new owner. The pause
    // after it gives the calls time to come back.
    SeatTheUnseated();
    const BotRoster bots(3);
    co_await Seconds(2);

    for (int added = 0;; ++added) {
        // Seats of people who have left must be empty first, or the test below would count them as
        // taken.
        co_await Until([] { return !FirstSeat(IsAbsent); });
        if (ShouldBeginGame() || PhotonManager::Instance()->HasTwoSeats()) break;
        // The roster holds three bots, so the index goes round: 0, 1, 2, 0.
        AddBot(bots[added % 3]);
        // The bot is not in the list until its call returns, so this still reads the old revision.
        // Without the wait for a change, the loop would see the same free seat and add bot after
        // bot.
        const int revision = HomePhotonManager::Instance()->SeatsRevision();
        co_await Until([revision] { return HomePhotonManager::Instance()->SeatsRevision() != revision; });
    }
    HomePhotonManager::Instance()->View().Call("BeginGame", CallTarget::All);
}

}  // namespace Pelvar
