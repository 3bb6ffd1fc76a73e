// The ways in which a match stops early or holds still.
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/banners/ReconnectScreen.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/driver/MatchSeats.h"
#include "game/match/driver/MatchServices.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

using hosted::CallInfo;
using hosted::CallTarget;

// The lowest score that earns the offer: 110 gets the button, 109 does not.
constexpr int ScoreToAskForForfeit = 110;
constexpr float OfferSeconds = 10;
// The anchored y of the forfeit button.
constexpr float OfferShown = -165;
// The height to which the button slides back once the offer has run out.
constexpr float OfferHidden = 41;

}  // namespace

bool GameManager::IsForfeitPossible() const {
    const MatchRoom& room = MatchRoom::Current();
    // `LooksOnline` and not `IsOnline`, because a match against a bot can offer the forfeit too;
    // `AskForForfeit` has a branch for it.
    return room.LooksOnline() && room.Type() == GamePlayType::Default;
}

// The conditions given to `On` tie each message to its place in the exchange: a request counts
// once, and an answer counts only while one is awaited.
void GameManager::BindForfeitButton() {
    FriendlyWithdrawalButton->OnClick.Add(*this, [this] { AskForForfeit(); });
    View().On("RequestFriendlyForfeit", *this, &GameManager::RequestFriendlyForfeit, [this](const CallInfo&) {
        return IsForfeitPossible() && _hasGameBegun && !_wasAskedToForfeit;
    });
    // An acceptance also comes back to the device that sent it. There it must follow a request
    // received; on the others it must answer a request they made.
    View().On(
        "AcceptFriendlyForfeit", *this, &GameManager::AcceptFriendlyForfeit,
        [this](const CallInfo& call) { return call.FromSelf ? _wasAskedToForfeit : _awaitingForfeitAnswer; });
    View().On("DeclineFriendlyForfeit", *this, &GameManager::DeclineFriendlyForfeit,
              [this](const CallInfo&) { return _awaitingForfeitAnswer; });
}

bool GameManager::OfferFriendlyWithdrawal() {
    if (!IsForfeitPossible() || _hasRequestedFriendlyWithdrawalButton ||
        PlayerInfoUi[_myIndex]->PlayerTotalScore < ScoreToAskForForfeit) {
        return false;
    }
    Node& button = FriendlyWithdrawalButton->GetNode();
    CanvasGroup& group = button.GetOrAdd<CanvasGroup>();
    button.SetActive(true);
    group.SetAlpha(0);
    // Steps inserted at the same time run together. The button slides and fades in from 0 to 0.3
    // s, goes out from 10 to 10.3 s, and is then switched off so that it takes no more clicks.
    Sequence(button)
        .Insert(0, Tweens::AnchorMoveY(button, OfferShown, 0.3f).SetEase(AnimationCurves::ACCELERATE_EASE()))
        .Insert(0, Tweens::Fade(group, 1, 0.3f))
        .Insert(OfferSeconds, Tweens::AnchorMoveY(button, OfferHidden, 0.3f))
        .Insert(OfferSeconds, Tweens::Fade(group, 0, 0.3f))
        .OnComplete(button, [&button] { button.SetActive(false); });
    return true;
}

void GameManager::AskForForfeit() {
    // Set before the request goes out. The first flag prevents a second offer in this match, and
    // the second lets the answer through the conditions in `BindForfeitButton`.
    _hasRequestedFriendlyWithdrawalButton = _awaitingForfeitAnswer = true;
    FriendlyWithdrawalButton->SetActive(false);
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::RequestSent,
                                             Translation::Get("Friendly-Forfeit-Request-Sent"));
    if (MatchRoom::Current().IsOnline()) {
        View().Call("RequestFriendlyForfeit", CallTarget::Others);
    } else {
        // No other device will answer here, so the bot's decision comes after a random wait of
        // some seconds.
        Invoke(static_cast<float>(Random::Range(3, 7)), [this] { BotDecideForfeitAnswer(); });
    }
}

void GameManager::BotDecideForfeitAnswer() {
    // The match can end while the bot's answer is still waiting.
    if (_hasGameEnded) return;
    // The bot declines about half the time. Its consent opens the results directly, as there is no
    // sender to check.
    if (Random::Range(0, 500) < 250) {
        DeclineFriendlyForfeit();
    } else {
        ShowResults();
    }
}

void GameManager::RequestFriendlyForfeit() {
    _wasAskedToForfeit = true;
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Friendly-Forfeit-Title"))
        .SetMessage(Translation::GetRaw("Friendly-Forfeit-Message"))
        .SetType(ButtonType::TwoButtons)
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Forfeit"),
                  Guard([this] { View().Call("AcceptFriendlyForfeit", CallTarget::AllViaServer, _myIndex); }))
        .OnCancel(Translation::Get("Decline"),
                  Guard([this] { View().Call("DeclineFriendlyForfeit", CallTarget::Others); }))
        .Show();
}

void GameManager::AcceptFriendlyForfeit(int seat, const CallInfo& call) {
    if (call.Require(SentBySeat(seat, call), "not the sender's seat")) ShowResults();
}

void GameManager::DeclineFriendlyForfeit() {
    // From here on a late acceptance is refused. `_hasRequestedFriendlyWithdrawalButton` stays
    // set, so the button is not offered again.
    _awaitingForfeitAnswer = false;
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("Friendly-Forfeit-Request-Rejected"));
}

// Online, this only announces the departure. The device leaves when its own message comes back to
// `IntentionalLeave`, since leaving at once could cut the message off.
void GameManager::QuitGameIntentionally() {
    if (MatchRoom::Exists() && MatchRoom::Current().IsOnline() && hosted::RoomClient::Instance().InRoom()) {
        View().Call("IntentionalLeave", CallTarget::AllViaServer, MatchInHand::Instance()->PlayerIndex);
    } else {
        ExitGame();
    }
}

void GameManager::IntentionalLeave(int seat, const CallInfo& call) {
    // `SentBySeat` also accepts the master for a bot's seat. The second test rules that out, as a
    // bot does not leave.
    const bool ownSeat = SentBySeat(seat, call) && !MatchSeats::Current().IsBot(seat);
    if (!call.Require(ownSeat, "not the sender's seat")) return;
    if (call.FromSelf) {
        if (MatchRoom::Current().Type() != GamePlayType::Teams) ReportLoss();
        ExitGame();
        return;
    }
    // Also keeps `Handshake` and `StartGame` from starting a match that this player has already
    // left.
    MatchInHand::Instance()->OtherPlayerIntentionallyLeft = true;
    MatchRoom::Current().StopReconnecting();
    HideReconnectLoading();
    StartStep(WaitForMaster(seat));
}

// The best of the other humans becomes the leaver's nemesis.
void GameManager::ReportLoss() const {
    // Bots, the own seat and players without an id are passed over. On equal scores the lower seat
    // stays: with 80, 120 and 120 it is the first 120. If nobody is left, no loss is reported.
    const PVL_PlayerInfoUI* best = nullptr;
    for (int seat = 0; seat < SeatCount(); ++seat) {
        const PVL_PlayerInfoUI& panel = *PlayerInfoUi[seat];
        if (seat == _myIndex || panel.PlayerInfo.IsAI || panel.PlayerInfo.UserId.empty()) continue;
        if (!best || panel.PlayerTotalScore > best->PlayerTotalScore) best = &panel;
    }
    if (!best) return;
    MatchServices& services = MatchServices::Current();
    services.LoseGame(best->PlayerInfo.UserId);
    // `RevealNemesis` looks for this id among the seats of a later match.
    services.Profile().Nemesis = best->PlayerInfo.UserId;
}

// Every device marks the seat as reconnecting, but only the master hands it to a bot; otherwise
// several devices would do so.
Step GameManager::WaitForMaster(int seat) {
    co_await Seconds(3);
    // The master's bot can get here before this device's own wait is over.
    if (MatchSeats::Current().IsBot(seat)) co_return;
    PlayerInfoUi[seat]->IsReconnecting = true;
    if (!hosted::RoomClient::Instance().IsMasterClient()) co_return;
    MatchInHand::Instance()->OtherPlayerIntentionallyLeft = false;
    MatchSeats::Current().GiveToBot(seat);
}

void GameManager::PauseGame(bool otherPlayer) {
    MatchInHand::Instance()->IsPaused = true;
    PauseTimers();
    ShowReconnectLoading(otherPlayer, Translation::Get("Connection-Issue"));
    if (MatchInHand::IsVoiceMatch()) hosted::Backend::Instance().Voice.LeaveAllChannels();
}

void GameManager::ShowReconnectLoading(bool otherPlayer, const std::string& title) {
    MainCanvas->SetEnabled(false);
    // When the other player is missing, the screen gets an empty action. When this device lost the
    // connection, it gets a way out through `ExitGame`.
    ReconnectCanvas->Show(title, otherPlayer ? Action() : Guard([this] { ExitGame(); }));
}

void GameManager::HideReconnectLoading() {
    MainCanvas->SetEnabled(true);
    ReconnectCanvas->Hide();
    // Raised only for a match in progress, so closing the screen before the start or after the end
    // does not report the players as gathered.
    if (_isStarted && !_hasGameEnded) MatchEvents::Get().PlayersGathered();
}

bool GameManager::IsPuckOutOfBounds(Vec2 position) const {
    // The board is centred on the origin, so half its size is the limit on each axis. A puck
    // exactly on the edge still counts as inside.
    return std::abs(position.x) > BoardNumbers::Size / 2 || std::abs(position.y) > BoardNumbers::Size / 2;
}

}  // namespace Pelvar
