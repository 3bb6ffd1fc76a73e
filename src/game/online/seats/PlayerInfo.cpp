/*
 * Each seat object checks itself in Awake and fills its panel in Start. Awake reads the seat and
 * kind from the creation data, refuses a claim the room does not support, and only then fetches
 * the panel and opens the stream. Start then chooses between a first seating, which binds and
 * describes the panel, and a takeover, which goes through TakeVacantSeat or Replace and keeps the
 * panel's binding. PlayerIndex, PlayerType and IsMine are settled in Awake, and the other methods
 * rely on them.
 */
#include "game/online/seats/PlayerInfo.h"

#include <algorithm>

#include "game/foundation/MatchInHand.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/seats/PlayerInstantiator.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

// Null outside a room as well as for an actor the room does not know, so callers test the result
// before reading it.
const hosted::RoomPlayer* FindPlayer(int actorNumber) {
    const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
    return room ? room->FindPlayer(actorNumber) : nullptr;
}

}  // namespace

hosted::NetworkView& PlayerInfo::View() const {
    return *GetNode().Get<hosted::NetworkView>();
}

bool PlayerInfo::IsItMyTurn() const {
    return PhotonManager::Instance()->IsLocalGame() ||
           PlayerIndex == TurnsSystem::Instance()->CurrentTurnIndex;
}

void PlayerInfo::LocalRotation() const {
    GameManager::FaceSeat(PlayerIndex);
}

void PlayerInfo::Awake() {
    // The creation is treated as a call sent by the object's owner, so Require can refuse it just
    // as it refuses a stream record.
    const hosted::CallInfo creation{.Method = RoomKeys::SeatTemplate, .Sender = View().OwnerActor()};
    // The order matters: MayTakeSeat uses PlayerIndex as an array index and reads IsMine and the
    // kind, which ReadInstantiationData has to range-check and store first. The || skips the
    // second check when the first fails.
    if (!creation.Require(ReadInstantiationData(), "its data is malformed") ||
        !creation.Require(MayTakeSeat(), "the seat is not the sender's to take")) {
        SetEnabled(false);
        GetNode().Destroy();
        return;
    }
    // Panels are looked up by seat, which holds only once PlayerInstantiator::ArrangePanels has
    // reordered them; its Start does that before it creates a seat object.
    PlayerInfoUi = GameManager::Instance()->PlayerInfoUi[PlayerIndex];
    View().Stream(
        *this, [this] { return WriteStream(); },
        [this](const hosted::RoomValues& record, const hosted::CallInfo& call) { ReadStream(record, call); });
}

bool PlayerInfo::ReadInstantiationData() {
    const auto hub = PhotonManager::Instance();
    const auto seat = hosted::FindValue<int>(View().InstantiationData(), 0);
    const auto kind = hosted::FindValue<int>(View().InstantiationData(), 1);
    // At a table for two, -1, 0 and 1 pass and 2 is refused; otherwise the upper limit is MaxSeats
    // - 1. The lower bound of -1 is deliberate, since the next step turns it into seat 0.
    if (!seat || *seat < -1 || *seat >= (hub->HasTwoSeats() ? 2 : GameManager::MaxSeats)) return false;
    if (!kind || *kind < 0 || *kind > static_cast<int>(Pelvar::PlayerType::offlinePlayer)) return false;

    PlayerIndex = PlayerTurn = std::max(*seat, 0);
    PlayerType = static_cast<Pelvar::PlayerType>(*kind);
    // A bot or a second local player may be created by this device too, so ownership alone does
    // not make a seat its own human's.
    IsMine = PlayerType == Pelvar::PlayerType::humanPlayer && View().IsMine();
    if (!hub->IsOnline()) return true;
    // Online, the kind must agree with the owner: an object without an owning actor (0) is a bot,
    // as CreateBotSeat makes it, and one with an owner is a human. An offlinePlayer is therefore
    // refused in an online room.
    return PlayerType ==
           (View().OwnerActor() == 0 ? Pelvar::PlayerType::botPlayer : Pelvar::PlayerType::humanPlayer);
}

// Searches the live objects rather than PlayersInfo, so it also works before the seats are
// collected. The result is empty when nobody else holds the seat.
Ref<PlayerInfo> PlayerInfo::Predecessor() const {
    for (const auto& seat : PlayerInstantiator::Instance()->Players()) {
        if (seat != this && seat->PlayerIndex == PlayerIndex) return seat;
    }
    return {};
}

// Decides on objects that other devices create online; offline seats and this device's own pass at
// once. After the match has started a seat can only be taken over, not added.
bool PlayerInfo::MayTakeSeat() const {
    const auto hub = PhotonManager::Instance();
    const auto match = GameManager::Instance();
    if (!hub->IsOnline() || IsMine) return true;

    const auto predecessor = Predecessor();
    if (!predecessor && match->IsStarted()) return false;
    if (IsBot()) {
        // A bot may have an empty seat, or one whose holder is disconnected or marked as
        // reconnecting. The last case is this device's own seat, when it is still reconnecting and
        // learns that a bot has been given its place.
        return !predecessor || !predecessor->View().IsConnected() ||
               predecessor->PlayerInfoUi->IsReconnecting ||
               (predecessor->IsMine && MatchInHand::Instance()->Reconnecting);
    }

    const hosted::RoomPlayer* owner = FindPlayer(View().OwnerActor());
    if (!owner) return false;
    if (predecessor) {
        // Only the player who dropped out gets the seat back.
        return !predecessor->View().IsConnected() && !predecessor->IsBot() &&
               predecessor->PlayerInfoUi->PlayerInfo.UserId == owner->UserId;
    }
    // An actor number of 0 or less means nobody was announced for the seat, so any owner passes.
    // If actor 3 was announced, an object owned by actor 5 is refused.
    const int announced = hub->BufferedPlayers[PlayerIndex].ActorNumber;
    // One player holds one seat: an owner who already has another seat object is turned down.
    const auto hasAnotherSeat = [&](const Ref<PlayerInfo>& seat) {
        return seat != this && seat->View().OwnerActor() == owner->ActorNumber;
    };
    return (announced <= 0 || announced == owner->ActorNumber) &&
           std::ranges::none_of(PlayerInstantiator::Instance()->Players(), hasAnotherSeat);
}

// Offline, both a bot and a second local player go to BindSecondLocalSeat. Online, a bot that
// follows a human is a takeover, while one that follows a bot or nobody goes to FillBotInfo.
void PlayerInfo::Start() {
    const auto predecessor = Predecessor();
    if (PlayerType == Pelvar::PlayerType::humanPlayer) {
        InitHuman();
    } else if (!PhotonManager::Instance()->IsOnline()) {
        BindSecondLocalSeat();
    } else if (predecessor && !predecessor->IsBot()) {
        FillReconnectedBotInfo();
    } else {
        FillBotInfo();
    }
}

void PlayerInfo::InitHuman() {
    const auto match = GameManager::Instance();
    const auto striker = StrikeController::Instance();
    // The name and the striker's reference are set before the takeover branch, so that after a
    // rejoin the striker points at this object and not at the one Replace destroys.
    GetNode().Name = IsMine ? "[CurrentPlayer]" : "[OtherPlayer]";
    (IsMine ? striker->CurrentPlayer : striker->OtherPlayer) = this;
    if (Predecessor()) {
        // The panel still shows the returning player, so only his room entry is renewed; binding,
        // name and items stay as they are.
        PlayerInfoUi->PlayerInfo.RoomPlayer = Owner();
        TakeVacantSeat();
        return;
    }

    BindPanel();
    if (MatchInHand::Instance()->IsOffline) {
        PlayerInfoUi->PlayerInfo.Init();
    } else {
        DescribeOwner();
    }
    if (IsMine) {
        match->SetMyIndex(PlayerIndex);
        match->AssignNamesToUI();
        PlayerInfoUi->Slider->SetActive(true);
        LocalRotation();
    }
}

void PlayerInfo::BindSecondLocalSeat() {
    BindPanel();
    // A computer opponent gets its panel bound but no slider, and nothing is read from the owner
    // for it.
    if (IsBot()) return;
    PlayerInfoUi->Slider->SetActive(true);
    if (MatchInHand::Instance()->IsOffline) {
        PlayerInfoUi->PlayerInfo.Init();
    } else {
        TakeOwnersItems();
    }
}

void PlayerInfo::FillBotInfo() {
    if (Predecessor()) {
        // The same bot, replayed to this device after it has rejoined.
        PlayerInstantiator::Instance()->Replace(*this);
        return;
    }
    BindPanel();
    auto& player = PlayerInfoUi->PlayerInfo;
    player.IsAI = true;
    // The entry is found by seat because CloseGaps has already moved the announced players up to
    // the seats they play from.
    player.BotInfo = PhotonManager::Instance()->BufferedPlayers[PlayerIndex].BotInfo;
    player.Name = MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP
                      ? "CPU"
                      : player.BotInfo.DisplayName;
    player.AvatarUrl = player.BotInfo.AvatarUrl;
}

void PlayerInfo::FillReconnectedBotInfo() {
    // This device has come back too late.
    if (PlayerIndex == GameManager::Instance()->MyIndex()) {
        return ReconnectingSystem::Instance()->CouldNotReconnect(true, true, PlayerIndex);
    }
    // Elsewhere the bot plays on under the departed player's name.
    if (MatchInHand::Instance()->GameMode == MatchInHand::OnlineGameMode::VIP) {
        PlayerInfoUi->PlayerInfo.Name = "CPU";
        PlayerInfoUi->PlayerInfo.IsAI = true;
        // Sort calls Init for each collected seat's panel, so the flag is cleared before Init is
        // called again. The new name and IsAI are in place by then.
        PlayerInfoUi->AlreadyInit = false;
        PlayerInfoUi->Init();
    }
    TakeVacantSeat();
}

// Shared end of each takeover of a human's seat: the object enters the list, the panel stops
// waiting, and the disconnect time goes back to -1. Only the master reports the return, so it is
// reported by one device.
void PlayerInfo::TakeVacantSeat() {
    PlayerInstantiator::Instance()->Replace(*this);
    PlayerInfoUi->IsReconnecting = false;
    PlayerInfoUi->firstDisconnectTime = -1;
    if (hosted::RoomClient::Instance().IsMasterClient()) ReconnectingSystem::Instance()->Reconnected();
}

void PlayerInfo::BindPanel() const {
    PlayerInfoUi->PlayerIndex = PlayerIndex;
    PlayerInfoUi->PlayerTurn = PlayerTurn;
    PlayerInfoUi->Slider = GameManager::Instance()->Sliders()[GameManager::SideOf(PlayerIndex)];
}

// Returns a copy, and a default RoomPlayer when the owner is not in the room, so callers can read
// its fields without a test.
hosted::RoomPlayer PlayerInfo::Owner() const {
    const hosted::RoomPlayer* owner = FindPlayer(View().OwnerActor());
    return owner ? *owner : hosted::RoomPlayer{};
}

void PlayerInfo::DescribeOwner() const {
    const hosted::RoomPlayer owner = Owner();
    // The nickname carries the player's details as JSON. Text that does not parse gives a default
    // PlayerBasicInfo, and the seat is still filled.
    const auto info = base::FromJson<PlayerBasicInfo>(owner.NickName).value_or(PlayerBasicInfo{});
    auto& player = PlayerInfoUi->PlayerInfo;
    player.Name = info.DisplayName;
    player.AvatarUrl = info.AvatarUrl;
    // Not the nickname's, which the player writes himself.
    player.UserId = owner.UserId;
    player.IsVIP = info.IsVIP();
    player.RoomPlayer = owner;
    TakeOwnersItems();
}

void PlayerInfo::TakeOwnersItems() const {
    const hosted::RoomPlayer owner = Owner();
    const auto item = [&](const char* key) {
        return hosted::FindProperty<std::string>(owner.Properties, key).value_or("");
    };
    PlayerInfoUi->PlayerInfo.SelectedAvatarId = item(RoomKeys::Avatar);
    PlayerInfoUi->PlayerInfo.SelectedPucksId = item(RoomKeys::Pucks);
    PlayerInfoUi->PlayerInfo.SelectedStrikerId = item(RoomKeys::Striker);
}

}  // namespace Pelvar
