// Setting the match up, and who plays where.
#include "game/match/driver/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/gui/Widgets.h"
#include "engine/render/Camera.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/banners/FoulBanner.h"
#include "game/match/banners/ReconnectScreen.h"
#include "game/match/banners/StartBanner.h"
#include "game/match/board/MatchBoard.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchSeats.h"
#include "game/match/nemesis/PVL_NemesisPanel.h"
#include "game/match/powder/PowderSystem.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// Two players on one device have a slider each, so the board sits lower to leave room for the upper one.
constexpr float SharedDeviceCameraShift = -0.6f;

// Set in `Awake`. The static sender checks go through it because they have no `this`.
Ref<GameManager> instance;

}  // namespace

REGISTER_COMPONENT(GameManager);

const Ref<GameManager>& GameManager::Instance() {
    return instance;
}

// Handlers and calls in the driver's files all use the one name "Match", so a call sent from one
// of them reaches the handler bound in another.
hosted::NetworkView& GameManager::View() const {
    return hosted::NetworkView::Attach(GetNode(), "Match");
}

// Reads the board's parts from `MatchBoard`, so the board must exist by now. The remote calls are
// bound here because `Start` already begins the handshake that uses them.
void GameManager::Awake() {
    instance = this;
    const auto board = MatchBoard::Instance();
    // Both lists start with every puck. `_pucks` stays the full set against which
    // `EndIfBoardIsClear` compares its count.
    _remainingPucks = _pucks = board->Pucks;
    _redPuck = board->Queen;
    _holes = board->Holes;
    _sliders = board->Sliders;
    _pucksAudio = GetNode().Add<AudioSource>();
    TimerAudio = GetNode().Add<AudioSource>();
    TimerAudio->Clip = {"timer-warning"};
    TimerAudio->Loop = true;

    // Bound without a sender check, as is `IntentionalLeave`: both handlers test the sender
    // themselves, by the id or seat in the call.
    View().On("SetReadyPlayers", *this, &GameManager::SetReadyPlayers);
    View().On("StartGame", *this, &GameManager::StartGame, hosted::SentByMaster);
    View().On("ChangeTurnsViaRPC", *this, &GameManager::ChangeTurnsViaRPC);
    View().On("IntentionalLeave", *this, &GameManager::IntentionalLeave);
    BindForfeitButton();
    if (const auto& table = MatchInHand::Instance()->SelectedTier)
        RewardValue->SetText(Extensions::ToKFormat(table->Reward));
}

std::optional<int> GameManager::SeatOfVoice(const std::string& userId) const {
    const auto found = _seatsOfVoices.find(userId);
    return found == _seatsOfVoices.end() ? std::nullopt : std::optional(found->second);
}

int GameManager::SeatCount() const {
    return MatchSeats::Current().Count();
}

PVL_PlayerInfoUI& GameManager::PanelOnTurn() const {
    return *PlayerInfoUi.at(TurnsSystem::Instance()->CurrentTurnIndex);
}

bool GameManager::IsMyTurn() const {
    return MatchRoom::Current().IsLocalGame() || _myIndex == TurnsSystem::Instance()->CurrentTurnIndex;
}

bool GameManager::IsBotsTurn() const {
    const int turn = TurnsSystem::Instance()->CurrentTurnIndex;
    // The range check comes first, so `MatchSeats` is not asked about a turn index that is no
    // seat.
    return IsSeat(turn) && MatchSeats::Current().IsBot(turn);
}

bool GameManager::IsShotAuthority() const {
    // What rolled on here while the room was out of reach is unknown to the others: the master's state
    // replaces it.
    if (MatchInHand::Instance()->AwaitsState) return false;
    // With a bot on turn at seat 1, the master gets true and the other devices false. With a human
    // on turn at seat 0 of an online match, it is the device whose `_myIndex` is 0.
    return IsBotsTurn() ? hosted::RoomClient::Instance().IsMasterClient() : IsMyTurn();
}

bool GameManager::IsHeldStill() const {
    // `PauseGame` sets both conditions, but `HideReconnectLoading` undoes only the canvas. Input
    // stays held until `IsPaused` is cleared too.
    return !MainCanvas->Enabled() || MatchInHand::Instance()->IsPaused;
}

bool GameManager::StillPucks() const {
    return std::ranges::all_of(_pucks, [](const auto& puck) { return puck->IsNotMoving; });
}

int GameManager::SideOf(int seat) {
    // With two seats, seat 1 plays opposite, at side 2 (top). With more seats, seat 1 stays at
    // side 1 (left).
    return seat == 1 && MatchRoom::Current().HasTwoSeats() ? 2 : seat;
}

GameManager::CameraPose GameManager::PoseFor(int seat) {
    // The factor is negative for a shared device, so it mirrors the position as well as shrinking
    // it: (0, 1) becomes (0, -0.6). Otherwise 1 leaves it unchanged.
    const float shift = MatchRoom::Current().IsLocalGame() ? SharedDeviceCameraShift : 1;
    return {Board::CameraPositionFor(SideOf(seat)) * shift, Board::CameraRotationFor(SideOf(seat))};
}

void GameManager::FaceSeat(int seat) {
    const CameraPose pose = PoseFor(seat);
    Node& camera = MatchBoard::Instance()->Cam->GetNode();
    camera.SetPosition(pose.Position);
    camera.SetRotation(pose.Degrees);
}

bool GameManager::SentBySeat(int seat, const hosted::CallInfo& call) {
    // The seat can come straight from the message, as in `AcceptFriendlyForfeit`, so its range is
    // checked before the lookup.
    return instance->IsSeat(seat) && MatchSeats::Current().IsHeldBy(seat, call);
}

// A device holds its messages back while it changes turns, so a rightful call never meets the wrong turn.
bool GameManager::SentByShooter(const hosted::CallInfo& call) {
    return instance->_isStarted && SentBySeat(TurnsSystem::Instance()->CurrentTurnIndex, call);
}

bool GameManager::SentByRecentShooter(const hosted::CallInfo& call) {
    const auto turns = TurnsSystem::Instance();
    // After a turn goes from seat 0 to seat 1, a late call from seat 0 still passes while
    // `HasJustPassed` holds.
    return SentByShooter(call) || (turns->HasJustPassed() && SentBySeat(turns->PreviousTurnIndex(), call));
}

int GameManager::NumberOfPlayers() {
    _countOfPlayers = MatchRoom::Current().TakenSeats();
    return _countOfPlayers;
}

void GameManager::AssignNamesToUI() {
    const MatchRoom& room = MatchRoom::Current();
    if (room.IsOnline()) return;

    // With a connection, the first seat has been described from the player's nickname already.
    if (MatchInHand::Instance()->IsOffline) {
        auto& first = PlayerInfoUi[0]->PlayerInfo;
        first.Name = Translation::GetRaw("Player 1");
        // A negative avatar number counts as 0: 3 gives "1#3#---" and -1 gives "1#0#---".
        first.AvatarUrl = fmt::format("1#{}#---", std::max(TutorialManager::LongTutorialPlayerAvatar, 0));
        first.UserId = "---";
    }

    auto& second = PlayerInfoUi[1]->PlayerInfo;
    second.IsAI = !room.IsLocalGame();
    // An online bot match without `BotInfo` falls through to the last case and shows "CPU".
    if (room.IsLocalGame()) {
        second.Name = Translation::GetRaw("Player 2");
    } else if (const auto& bot = MatchInHand::Instance()->BotInfo; room.IsOnlineBot() && bot) {
        second.BotInfo = *bot;
        second.Name = bot->DisplayName;
        second.AvatarUrl = bot->AvatarUrl;
    } else {
        second.Name = "CPU";
    }
}

}  // namespace Pelvar
