/*
 * Turns the seats agreed in the waiting room into seat objects and keeps the list through which
 * the match asks who holds a seat. Start works out the final seat numbers, arranges the panels by
 * them, creates this device's seat and, on the master, the bots, then has every device collect
 * what has arrived. InitPlayers may rebuild the list repeatedly until Sort closes it; from then on
 * Replace swaps single entries. The seat objects live as children of this node, where Players
 * finds them.
 */
#include "game/online/seats/PlayerInstantiator.h"

#include <algorithm>
#include <span>

#include "engine/core/World.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

// The order is a contract with PlayerInfo::ReadInstantiationData, which reads the seat at position
// 0 and the kind at position 1.
hosted::RoomValues SeatData(int seat, PlayerType kind) {
    return {seat, static_cast<int>(kind)};
}

std::optional<int> SeatOf(const hosted::RoomPlayer& player) {
    return hosted::FindProperty<int>(player.Properties, RoomKeys::Index);
}

// Three players can leave the waiting room with any of its four seats free, but turns go round the seats
// from 0 without a gap. Every device moves them up in the same way.

int WithoutGaps(int seat) {
    const auto hub = PhotonManager::Instance();
    if (hub->HasTwoSeats()) return seat;
    // Subtracts the free entries in front of the seat. With seat 1 free, seat 2 becomes 1 and seat
    // 3 becomes 2. It must run before CloseGaps, which moves those free entries to the end.
    const auto before = std::span(hub->BufferedPlayers).first(seat);
    return seat - static_cast<int>(std::ranges::count_if(before, &PVL_BufferedPlayer::IsFree));
}

void CloseGaps() {
    const auto hub = PhotonManager::Instance();
    if (hub->HasTwoSeats()) return;
    auto& seats = hub->BufferedPlayers;
    // The stable order keeps the players in sequence, so the new places equal what WithoutGaps
    // computes: 0, 2, 3 become 0, 1, 2.
    std::ranges::stable_partition(seats, std::not_fn(&PVL_BufferedPlayer::IsFree));
    for (int seat = 0; seat < std::ssize(seats) && !seats[seat].IsFree(); ++seat) seats[seat].index = seat;
}

/// The announced bots whose seats no human has taken since.
std::vector<int> BotSeats() {
    std::vector<int> bots;
    for (const PVL_BufferedPlayer& seat : PhotonManager::Instance()->BufferedPlayers) {
        // Both sides of this comparison still use waiting-room numbers; the seat is converted only
        // when it is added to the result.
        const auto sitsThere = [&](const hosted::RoomPlayer& player) { return SeatOf(player) == seat.index; };
        if (seat.IsBot() && std::ranges::none_of(Rooms().PlayerList(), sitsThere)) {
            bots.push_back(WithoutGaps(seat.index));
        }
    }
    return bots;
}

}  // namespace

REGISTER_COMPONENT(PlayerInstantiator);

void PlayerInstantiator::Awake() {
    Registered<MatchSeats>::Register(*this, *this);
    _view = hosted::NetworkView::Attach(GetNode(), "Seats");
    _view->On("InitPlayers", *this, &PlayerInstantiator::InitPlayers);
    Rooms().DefineTemplate(*this, RoomKeys::SeatTemplate, [this](Node& node) {
        // Players searches the children of this node, so a seat object placed elsewhere would not
        // be found.
        node.SetParent(&GetNode());
        node.Add<PlayerInfo>();
    });
}

void PlayerInstantiator::Start() {
    if (!Rooms().InRoom()) return;
    const auto hub = PhotonManager::Instance();
    const int lastSeat = hub->HasTwoSeats() ? 1 : GameManager::MaxSeats - 1;
    // A player without a seat property counts as seat 0, and a number out of range is clamped: 7
    // at a table for two becomes 1. This and the bots' seats are worked out from the list as it
    // was announced, hence before CloseGaps.
    const int mySeat = WithoutGaps(std::clamp(SeatOf(Rooms().LocalPlayer()).value_or(0), 0, lastSeat));
    const std::vector<int> botSeats = hub->IsOnline() ? BotSeats() : std::vector<int>{};
    CloseGaps();
    hub->SetIndex(mySeat);
    // ArrangePanels reads this index, and each seat object picks its panel in Awake, so index,
    // panels and objects have to come in this order.
    MatchInHand::Instance()->PlayerIndex = mySeat;
    ArrangePanels();

    CreateOwnSeat(mySeat);
    if (!hub->IsOnline()) {
        const PlayerType kind = hub->IsLocalGame() ? PlayerType::offlinePlayer : PlayerType::botPlayer;
        Rooms().Instantiate(RoomKeys::SeatTemplate, SeatData(1, kind));
    } else if (Rooms().IsMasterClient()) {
        // The master alone creates the bots; if each device did so, a bot's seat would get several
        // objects.
        for (const int seat : botSeats) CreateBotSeat(seat);
    }
    // Each device sends this after creating its own seat, so the list is collected again as seats
    // arrive. Being buffered, it also reaches devices that join later.
    _view->Call("InitPlayers", hosted::CallTarget::AllBufferedViaServer);
}

// The scene lists the panels by place: four round the table from the local player's, then the one opposite
// at a table for two. The match wants them by seat.
void PlayerInstantiator::ArrangePanels() const {
    auto& panels = GameManager::Instance()->PlayerInfoUi;
    const int mySeat = MatchInHand::Instance()->PlayerIndex;
    if (PhotonManager::Instance()->HasTwoSeats()) {
        // The panel opposite is the last in the scene's list and has to be saved into place 1
        // before resize cuts it off. The swap then puts the player's own panel at his seat:
        // nothing moves for seat 0, and the two change places for seat 1.
        panels[1] = panels.back();
        panels.resize(GameManager::MaxSeats);
        std::swap(panels[0], panels[mySeat]);
    } else {
        panels.resize(GameManager::MaxSeats);
        // The own panel is still at place 0 here; after the rotation that place may belong to
        // someone else.
        panels[0]->GetNode().SetParent(_fourSeatOwnPlace.Get());
        // Rotates right by the player's seat. For seat 1, panels a, b, c, d become d, a, b, c,
        // which puts his own panel a at index 1.
        std::rotate(panels.begin(), panels.end() - mySeat, panels.end());
    }
}

void PlayerInstantiator::CreateOwnSeat(int seat) {
    Rooms().Instantiate(RoomKeys::SeatTemplate, SeatData(seat, PlayerType::humanPlayer));
}

void PlayerInstantiator::CreateBotSeat(int seat) {
    Rooms().InstantiateRoomObject(RoomKeys::SeatTemplate, SeatData(seat, PlayerType::botPlayer));
}

bool PlayerInstantiator::IsBot(int seat) const {
    return PlayersInfo.at(static_cast<std::size_t>(seat))->IsBot();
}

// Tells whether a call may speak for a seat: a bot's seat is the master's, a human's is its
// owner's alone. at() throws for a seat that has not been collected.
bool PlayerInstantiator::IsHeldBy(int seat, const hosted::CallInfo& call) const {
    const PlayerInfo& holder = *PlayersInfo.at(static_cast<std::size_t>(seat));
    return holder.IsBot() ? call.FromMaster : holder.View().OwnerActor() == call.Sender;
}

bool PlayerInstantiator::IsOwnPanel(const PVL_PlayerInfoUI& panel) const {
    return std::ranges::any_of(
        PlayersInfo, [&](const auto& seat) { return seat->IsMine && seat->PlayerInfoUi == &panel; });
}

std::vector<Ref<PlayerInfo>> PlayerInstantiator::Players() const {
    std::vector<Ref<PlayerInfo>> players;
    for (PlayerInfo* seat : GetNode().GetAllInChildren<PlayerInfo>()) {
        // Leaves out objects on their way to destruction, so a replaced seat does not turn up
        // again as a predecessor.
        if (!seat->GetNode().IsBeingDestroyed()) players.emplace_back(seat);
    }
    return players;
}

void PlayerInstantiator::InitPlayers() {
    // From the sorting on, seats are only ever replaced.
    if (MatchInHand::Instance()->IsPaused || _sorted) return;
    PlayersInfo = Players();
    // Sorting makes the position in the list equal the seat, which IsBot and IsHeldBy rely on when
    // they index by seat.
    std::ranges::sort(PlayersInfo, {}, [](const auto& seat) { return seat->PlayerIndex; });
}

Step PlayerInstantiator::InitPlayersOnline() {
    // Gives the seat objects of other devices a second to arrive before the list is closed.
    co_await Seconds(1);
    Sort();
}

void PlayerInstantiator::Sort() {
    // Has to come before the flag is set, since InitPlayers returns at once when _sorted is true.
    InitPlayers();
    _sorted = true;
    for (const auto& seat : PlayersInfo) seat->PlayerInfoUi->Init();
    HorizontalController::Instance()->TurnOffOtherPlayer();
}

void PlayerInstantiator::Replace(PlayerInfo& seat) {
    for (auto& entry : PlayersInfo) {
        // Passes over the object itself, so a repeated call does not destroy it. The old object is
        // destroyed before its entry is overwritten, and a seat that is not in the list is left
        // alone.
        if (entry->PlayerIndex != seat.PlayerIndex || entry == &seat) continue;
        entry->GetNode().Destroy();
        entry = seat;
    }
}

}  // namespace Pelvar
