/*
 * Runs the phase before the game in which the master may spend powder to make the discs glide
 * further. BeginPowder, on the master, either opens the display on all devices or starts the game
 * at once. Each use is broadcast as Tap, and every device lowers the drag itself, so the boards
 * stay alike. The countdown, the skip button and the last use all lead to RPCSkip, which acts
 * once, charges the uses and begins the game.
 */
#include "game/match/powder/PowderSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/MatchBoard.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchServices.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "hosted/device/Haptics.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

using hosted::CallTarget;

constexpr float PhaseSeconds = 10;
constexpr float PuckDragPerUse = 0.3f;
constexpr float StrikerDragPerUse = 0.2f;
constexpr int AutomaticRetries = 5;

bool IsMaster() {
    return hosted::RoomClient::Instance().IsMasterClient();
}

void EmphasiseSeat(std::optional<int> seat) {
    const auto& panels = GameManager::Instance()->PlayerInfoUi;
    // An empty optional equals no index, so passing none leaves every panel without emphasis.
    for (int index = 0; index < std::ssize(panels); ++index) panels[index]->Emphasise(index == seat, 0.2f);
}

const char* MessageKey() {
    if (IsMaster()) return "Use-Powder";
    const auto match = GameManager::Instance();
    // Seat 0 is taken to be the master's, so a team mate index of 0 marks his partner.
    const bool mastersPartner = MatchRoom::Current().Type() == GamePlayType::Teams &&
                                match->PlayerInfoUi[match->MyIndex()]->TeamMateIndex == 0;
    return mastersPartner ? "Wait-Team-Powder" : "Wait-for-Powder";
}

}  // namespace

REGISTER_COMPONENT(PowderSystem);

void PowderSystem::Awake() {
    _view = hosted::NetworkView::Attach(GetNode(), "Powder");
    _view->On("CallPowderDisplay", *this, &PowderSystem::CallPowderDisplay, hosted::SentByMaster);
    _view->On("ForceBeginGame", *this, &PowderSystem::ForceBeginGame, hosted::SentByMaster);
    _view->On("Tap", *this, &PowderSystem::Tap, hosted::SentByMaster);
    // Every device sends this after the last use; before that only the master may end the phase.
    _view->On("RPCSkip", *this, &PowderSystem::RPCSkip,
              [this](const hosted::CallInfo& call) { return call.FromMaster || _usedUp; });
    SkipButton->OnClick.Add(*this, [this] { Skip(); });
}

void PowderSystem::BeginPowder(int usesInStock) {
    if (!IsMaster()) return;
    // The cap keeps the count within the bottle's level pictures. An offline match gets zero,
    // which skips the phase.
    _usesNum = MatchInHand::Instance()->IsOffline ? 0 : std::min(usesInStock, MaxUses);
    _view->Call(_usesNum > 0 ? "CallPowderDisplay" : "ForceBeginGame", CallTarget::All);
}

void PowderSystem::ForceBeginGame() {
    RPCSkip();
}

void PowderSystem::CallPowderDisplay() {
    // Ignores a repeated call, and one that comes after the phase has ended.
    if (hasSkippedBefore || std::exchange(_displayed, true)) return;
    Label->SetKey(MessageKey());
    EmphasiseSeat(std::nullopt);
    // Each device runs its own countdown, 0.2 seconds of fade and 10 of timer, and closes the
    // phase without waiting for a message.
    _countdown = Sequence(*this)
                     .Append(Tweens::Fade(*BackgroundShade, 1, 0.2f))
                     .AppendCallback([this] {
                         TimerBG->SetActive(true);
                         if (IsMaster()) ShowBottle();
                     })
                     .Append(Tweens::Fill(*Timer, 0, PhaseSeconds).SetEase(Ease::Linear))
                     .OnComplete(*this, [this] { RPCSkip(); });
}

void PowderSystem::ShowBottle() {
    PowderHolder->SetActive(true);
    _CanTap = true;
    ShowUsesLeft();
}

void PowderSystem::ShowUsesLeft() const {
    UsesText->SetText(std::to_string(_usesNum));
    for (int use = 0; use < MaxUses; ++use) {
        BottleLevels[use]->SetActive(use < _usesNum);
        UsesDisplay[use]->SetActive(use < _usesNum);
    }
}

void PowderSystem::Update() {
    const Touch& touch = Input::GetTouch();
    // A touch on a GUI element is left to that element, so pressing the skip button uses no
    // powder.
    if (!_CanTap || _usesNum <= 0 || !touch.Began || Gui::HitTest(touch.Position)) return;
    // Sends the count before this use is taken off: three uses go out as 3, 2, 1, and receivers
    // know the last one by the 1.
    _view->Call("Tap", CallTarget::All, _usesNum--);
    ++_tapsHere;
    ShowUsesLeft();
    Tweens::Complete(*_bottle);
    Tweens::PunchRotation(*_bottle, 24, 0.35f);
}

void PowderSystem::Tap(int uses, const hosted::CallInfo& call) {
    const auto match = GameManager::Instance();
    if (uses <= 0) return;
    // tapsNum is the index of the next powder picture, so the bound has to hold before it is used.
    if (!call.Require(_displayed && !match->HasGameBegun() && tapsNum < MaxUses, "no powder is due")) return;

    Tweens::Fade(*MatchBoard::Instance()->PowderLevels.at(tapsNum++), 1, 0.2f);
    PVL_InGameAudioManager::Play(&PVL_InGameAudioManager::PowderFX);
    LowerDrag();
    if (uses == 1) {
        // Must be set before Skip is sent, as it lets RPCSkip be accepted from devices other than
        // the master.
        _usedUp = true;
        Invoke(0.2f, [this] { Skip(); });
    }
}

// The reductions add up: after three uses the pucks have lost 0.9 of drag and the striker 0.6.
void PowderSystem::LowerDrag() {
    for (const auto& puck : GameManager::Instance()->Pucks()) puck->Rb->Drag -= PuckDragPerUse;
    StrikeController::Instance()->RStrike->Drag -= StrikerDragPerUse;
}

void PowderSystem::Skip() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    _view->Call("RPCSkip", CallTarget::All);
}

void PowderSystem::RPCSkip() {
    // Several devices may send the skip, and the local countdown may finish too; the first to
    // arrive wins, so the game begins once.
    if (std::exchange(hasSkippedBefore, true)) return;
    // Only the taps of this device's player are charged to it, not those of a master that has since left.
    const bool spentHere = std::exchange(_CanTap, false) && std::min(tapsNum, _tapsHere) > 0;
    _countdown.Kill();
    PowderHolder->SetActive(false);
    TimerBG->SetActive(false);
    Tweens::Fade(*BackgroundShade, 0, 0.2f);
    EmphasiseSeat(0);
    if (spentHere) {
        hosted::Haptics::Play(hosted::Haptics::Pulse::Failure);
        CallCloudMethod(AutomaticRetries);
    }
    // The game does not wait for the server's answer to the charge.
    GameManager::Instance()->BeginGame();
}

// Calls itself again on failure with one retry fewer, so 5 retries allow 6 attempts at most.
// Repeating is possible because the service applies a retried call once.
void PowderSystem::CallCloudMethod(int retriesLeft) {
    MatchServices::Current().UsePowder(std::min(tapsNum, _tapsHere), Guard([this, retriesLeft] {
                                           if (retriesLeft > 0) CallCloudMethod(retriesLeft - 1);
                                       }));
}

}  // namespace Pelvar
