/*
 * Receives the waiting room's remote calls on one network view and writes them into the seat array
 * that PhotonManager holds, where the panel reads bots from. Ordinary rooms are filled by the
 * master's calls, while in a VIP room a player asks for a seat himself and the master then
 * publishes the outcome as a room property. Handlers check their arguments before touching a seat,
 * and they raise a revision number when they are done. BeginGame ends the waiting: it chooses an
 * introduction by game mode, covers the screen and has the master load the level.
 */
#include "game/online/waiting/HomePhotonManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/gui/Layout.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/Interstitial.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/BotRoster.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "game/online/vip/VipSeats.h"
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// How long the players are shown facing each other.
constexpr double IntroductionSeconds = 5.5;

Ref<HomePhotonManager> instance;

auto& Seats() {
    return PhotonManager::Instance()->BufferedPlayers;
}

// The array has four entries in both kinds of room, so the range depends on the room: with two
// seats, 0 and 1 pass and 2 is refused.
bool IsSeat(int index) {
    return index >= 0 && index < (PhotonManager::Instance()->HasTwoSeats() ? 2 : std::ssize(Seats()));
}

// When no entry is free the search ends at 4, which IsSeat refuses. In a room of two it also
// refuses a hit on the unused entry 2, so the result is empty there too.
std::optional<int> FirstFreeSeat() {
    const auto seat =
        static_cast<int>(std::ranges::find_if(Seats(), &PVL_BufferedPlayer::IsFree) - Seats().begin());
    return IsSeat(seat) ? std::optional(seat) : std::nullopt;
}

bool IsVipRoom() {
    return MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP;
}

// Having no room counts as started, so seat calls are dropped then. SeatPlayer relies on this when
// it later uses CurrentRoom without a check of its own.
bool VipRoomStarted() {
    const auto* room = hosted::RoomClient::Instance().CurrentRoom();
    return !room || hosted::FindProperty<bool>(room->Properties, VipRoom::GameStarted).value_or(false);
}

void PublishVipSeats() {
    // The master alone writes the property, although the seat handlers call this on other devices
    // too.
    if (const auto vip = VIPPhotonManager::Instance(); vip && hosted::RoomClient::Instance().IsMasterClient())
        vip->SetPlayersInfoRoomProperty();
}

PVL_WaitingForPlayersPanel& Panel() {
    return *PVL_LevelThreeParent::Instance()->WaitingForPlayersPanel;
}

}  // namespace

REGISTER_COMPONENT(HomePhotonManager);

Ref<HomePhotonManager> HomePhotonManager::Instance() {
    return instance;
}

hosted::NetworkView& HomePhotonManager::View() const {
    return hosted::NetworkView::Attach(GetNode(), "WaitingRoom");
}

void HomePhotonManager::Awake() {
    instance = this;
    const auto on = [this](const char* call, auto handler) {
        View().On(call, *this, handler, hosted::SentByMaster);
    };
    on("AddPlayerToList", &HomePhotonManager::AddPlayerToList);
    on("AddPlayersToList", &HomePhotonManager::AddPlayersToList);
    on("SetPlayerInList", &HomePhotonManager::SetPlayerInList);
    on("RemovePlayerFromList", &HomePhotonManager::RemovePlayerFromList);
    on("AddBotToList", &HomePhotonManager::AddBotToList);
    on("SetBotToList", &HomePhotonManager::SetBotToList);
    on("TurnOffCancelButton", &HomePhotonManager::TurnOffCancelButton);
    on("BeginGame", &HomePhotonManager::BeginGame);
    on("AddVIPBotToList", &HomePhotonManager::AddVIPBotToList);
    on("UnseatPlayer", &HomePhotonManager::UnseatPlayer);
    // Each player seats himself; the handler holds him to his own actor.
    View().On("SeatPlayer", *this, &HomePhotonManager::SeatPlayer);
}

void HomePhotonManager::AddPlayerToList(int playerIndex, const hosted::CallInfo& call) {
    if (!call.Require(IsSeat(playerIndex), "no such seat")) return;
    Seats()[playerIndex].index = playerIndex;
    ++_seatsRevision;
}

void HomePhotonManager::AddPlayersToList(int playerIndex, int listIndex, int playerPhotonId,
                                         const hosted::CallInfo& call) {
    // Both indices move together: a player aimed at seat 0, held by a human, lands in seat 1 with
    // index 1 if that is the first free one. A bot's seat is taken over as it stands, and an index
    // out of range is left for SetPlayerInList to refuse.
    if (IsSeat(listIndex) && !Seats()[listIndex].IsFree() && !Seats()[listIndex].IsBot()) {
        if (const auto free = FirstFreeSeat()) playerIndex = listIndex = *free;
    }
    SetPlayerInList(playerIndex, listIndex, playerPhotonId, call);
}

void HomePhotonManager::SetPlayerInList(int playerIndex, int listIndex, int playerPhotonId,
                                        const hosted::CallInfo& call) {
    if (!call.Require(IsSeat(playerIndex) && IsSeat(listIndex), "no such seat")) return;
    PVL_BufferedPlayer& seat = Seats()[listIndex];
    seat.index = playerIndex;
    seat.ActorNumber = playerPhotonId;
    seat.PlayerType = PlayerType::humanPlayer;
    ++_seatsRevision;

    const auto& rooms = hosted::RoomClient::Instance();
    if (playerPhotonId == rooms.LocalActor()) PhotonManager::Instance()->SetIndex(playerIndex);
    // The seat is already written and counted here, so a hidden panel skips only the drawing.
    if (!Panel().IsShowing()) return;
    // An actor who is not in the list yields a position equal to its size, which AddOnePlayer
    // ignores.
    const auto player =
        std::ranges::find(rooms.PlayerList(), playerPhotonId, &hosted::RoomPlayer::ActorNumber);
    Panel().AddOnePlayer(static_cast<int>(player - rooms.PlayerList().begin()), playerIndex);
}

void HomePhotonManager::RemovePlayerFromList(int playerIndex, const hosted::CallInfo& call) {
    if (!call.Require(IsSeat(playerIndex), "no such seat")) return;
    if (IsVipRoom()) Panel().RemoveOnePlayer(playerIndex);
    // Seats are matched by their stored index, not by their place in the array. After
    // SetPlayerInList(2, 1, ...) entry 1 carries index 2, so removing 2 frees entry 1.
    for (PVL_BufferedPlayer& seat : Seats()) {
        if (seat.index == playerIndex) seat.Free();
    }
    ++_seatsRevision;
}

void HomePhotonManager::AddBotToList(const std::string& userInfoJSON, const hosted::CallInfo& call) {
    const auto bot = base::FromJson<UserInfo>(userInfoJSON);
    if (!call.Require(bot.has_value(), "it describes no bot")) return;
    if (const auto free = FirstFreeSeat()) SeatBot(*free, BasicInfoOf(*bot));
    ++_seatsRevision;
}

void HomePhotonManager::SetBotToList(const std::string& basicInfoJSON, int index,
                                     const hosted::CallInfo& call) {
    const auto bot = base::FromJson<PlayerBasicInfo>(basicInfoJSON);
    if (!call.Require(bot && IsSeat(index), "no such bot or seat")) return;
    // A bot never displaces anybody here; if the seat has been taken meanwhile, the call changes
    // only the revision.
    if (Seats()[index].IsFree()) SeatBot(index, *bot);
    ++_seatsRevision;
}

void HomePhotonManager::SeatBot(int seat, PlayerBasicInfo bot) {
    // Assigning a whole record resets the fields not named, so no earlier actor number survives.
    // It must come before AddOneBot, which reads the bot's details back from this entry.
    Seats()[seat] = {
        .index = seat, .PlayerType = PlayerType::botPlayer, .BotInfo = WithOwnFace(std::move(bot))};
    Panel().AddOneBot(seat);
}

void HomePhotonManager::SeatPlayer(const std::string& playerInfo, int seatIndex, int actorNum,
                                   const hosted::CallInfo& call) {
    const bool twoSeats = PhotonManager::Instance()->HasTwoSeats();
    const auto seat =
        VipSeats::SeatFor(Seats(), twoSeats, VipRoomStarted(), seatIndex, actorNum, call.Sender);
    if (!call.Require(IsVipRoom() && seat.has_value(), "no free seat of the sender's own")) return;
    const auto& rooms = hosted::RoomClient::Instance();
    const hosted::RoomPlayer* sender = rooms.CurrentRoom()->FindPlayer(call.Sender);
    const auto info = base::FromJson<PlayerBasicInfo>(playerInfo);
    // The JSON serves only for this comparison with the room's own record of the sender; the seat
    // keeps the actor number, not the details.
    if (!call.Require(sender && info && info->UserId == sender->UserId, "it names another player")) return;

    // A player who changes places gives up the former seat first, so that one actor does not hold
    // two.
    if (const auto former = VipSeats::SeatOf(Seats(), actorNum); former && former != seat)
        FreeVipSeat(*former);
    Seats()[*seat] = {.index = *seat, .ActorNumber = actorNum, .PlayerType = PlayerType::humanPlayer};
    if (actorNum == rooms.LocalActor()) PhotonManager::Instance()->SetIndex(*seat);
    ++_seatsRevision;
    PublishVipSeats();
}

void HomePhotonManager::UnseatPlayer(int seatIndex, const hosted::CallInfo& call) {
    const bool twoSeats = PhotonManager::Instance()->HasTwoSeats();
    // In a room of two, place 2 of the panel is seat 1; in a room of four, 2 stays 2.
    const int seat = twoSeats && seatIndex == 2 ? 1 : seatIndex;
    if (!call.Require(IsVipRoom() && !VipRoomStarted() &&
                          VipSeats::MayUnseat(Seats(), twoSeats, seat, call.Sender, call.FromMaster),
                      "no seat that the sender may free")) {
        return;
    }
    FreeVipSeat(seat);
    ++_seatsRevision;
    PublishVipSeats();
}

void HomePhotonManager::FreeVipSeat(int seat) {
    Seats()[seat].Free();
}

void HomePhotonManager::AddVIPBotToList() {
    if (!IsVipRoom()) return;
    const auto bot = [](int seat) {
        return PlayerBasicInfo(fmt::format("bot-{}", seat), "CPU", "bot", JDateTime::Now().AddDays(1));
    };
    if (PhotonManager::Instance()->HasTwoSeats()) {
        // A room of two gets at most one bot, in seat 1 if that is free and otherwise in seat 0. A
        // room of four gets one in each free seat.
        for (const int seat : {1, 0}) {
            if (Seats()[seat].IsFree()) {
                SeatBot(seat, bot(seat));
                break;
            }
        }
    } else {
        for (int seat = 0; seat < std::ssize(Seats()); ++seat) {
            if (Seats()[seat].IsFree()) SeatBot(seat, bot(seat));
        }
    }
    ++_seatsRevision;
}

void HomePhotonManager::TurnOffCancelButton() {
    if (IsVipRoom()) return GenericPopUp::ShowLoading();
    Panel().CancelButton->SetInteractable(false);
}

void HomePhotonManager::BeginGame() {
    // The flag is set and tested in one step, so a repeated call starts nothing twice. The panel's
    // Cancel reads the same flag and refuses from here on.
    if (std::exchange(MatchInHand::Instance()->InGame, true)) return;
    GenericPopUp::HideLoading();
    if (MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::Tournament) {
        PrepareGame([this] { LoadGameLevel(); });
    } else if (!IsVipRoom() && PhotonManager::Instance()->LooksOnline()) {
        Panel().HideSearch();
        // The wait runs alongside the panel's slide, so the 5.5 seconds include the time in which
        // the search leaves the screen.
        StartStep(ShowPlayersInGameAndStart());
    } else {
        PrepareGame([this] {
            GenericPopUp::HideLoading();
            // The level load is handed to the interstitial as its callback, and the interstitial
            // is requested only once the loading cover is up.
            ShowInterstitial(Guard([this] { LoadGameLevel(); }));
        });
    }
}

Step HomePhotonManager::ShowPlayersInGameAndStart() {
    co_await RealSeconds(IntroductionSeconds);
    PrepareGame([this] { LoadGameLevel(); });
}

void HomePhotonManager::PrepareGame(Action whenCovered) {
    OverScenesElement::Instance()->ShowLoading(Guard(std::move(whenCovered)),
                                               Translation::Get("Preparing-Game"));
}

void HomePhotonManager::LoadGameLevel() {
    Panel().Hide();
    auto& rooms = hosted::RoomClient::Instance();
    // The other devices only hide their panel here; the request for the level comes from the
    // master alone.
    if (rooms.IsMasterClient()) rooms.LoadLevel(GameStatics::GAMEPLAY);
}

}  // namespace Pelvar
