/*
 * Fades an opaque overlay in and out, and runs callers' actions once it is opaque or gone. A show
 * queues its action, and Raise starts a fade-in whose end reaches FinishShow. A hide queues its
 * action and starts a step that waits for _fadeIn to clear before FadeOut leads to FinishHide. The
 * job in _hide is the single pending hide, which a newer hide replaces and ShowLoading cancels.
 * Scene loads go to HandleSceneLoaded, where arrival at the home scene starts its own slower hide.
 */
#include "game/ui/loading/OverScenesElement.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/LocalPlayer.h"
#include "game/foundation/MatchInHand.h"
#include "game/foundation/PVL_CaptureLogs.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {
namespace {

constexpr float FadeSeconds = 0.2f;
constexpr float HelpAfterSeconds = 30;

template <class T>
Tween Fade(T& target, float alpha, float seconds) {
    Tweens::Kill(target);
    return Tweens::Fade(target, alpha, seconds).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void RunAll(std::vector<Action>& callbacks) {
    // The list is emptied before the first callback runs, so one that calls ShowLoading or
    // HideLoading adds to a fresh list and not to the one being walked.
    for (const Action& callback : std::exchange(callbacks, {})) RunLogged([&] { Call(callback); });
}

/// What is done once in a run, at its first match.
void NoteMatchStarted() {
    if (!MatchInHand::Instance()->IsOffline && !GameStatics::FRIENDS_NOTIFIED) {
        // The flag is set only in the callback, so a match that starts before it has run asks
        // again.
        InterfaceServices::Get().NotifyFriends([] { GameStatics::FRIENDS_NOTIFIED = true; });
    }
    if (!std::exchange(GameStatics::GAME_COUNTED, true)) {
        StoredSettings::SetAPP_OPENED_COUNT(StoredSettings::APP_OPENED_COUNT() + 1);
    }
}

void SendLogs() {
    LocalPlayer& player = LocalPlayer::Get();
    const std::string userId = player.UserId().empty() ? "" : player.Profile().UserId;
    InterfaceServices::Get().SendLogs(PVL_CaptureLogs::Log(), userId, "Loading");
}

}  // namespace

REGISTER_COMPONENT(OverScenesElement);

Event<>& OverScenesElement::OnSceneLoaded() {
    static Event<> event;
    return event;
}

void OverScenesElement::Start() {
    if (!IsInstance()) return;
    BackManager::Instance().Init();
    _helpButton->OnClick.Add(*this, [this] { AskForHelp(); });
    Scenes::Loaded().Add(*this, [this](int) { HandleSceneLoaded(); });
}

void OverScenesElement::Awake() {
    InstancerPersistant::Awake();
    if (IsInstance()) FadeElements();
}

void OverScenesElement::FadeElements() {
    _canvas->SetEnabled(true);
    _background->SetAlpha(0);
    _logo->SetActive(false);
    _loading->SetActive(false);
    // Delay and fade together take one second, and CurrentLoadingState stays as it was until Raise
    // runs at their end.
    _fadeIn = Fade(*_background, 1, 0.5f).SetDelay(0.5f).OnComplete(*this, [this] { Raise({}); });
}

void OverScenesElement::ShowLoading(Action callBack, const std::string& text) {
    CancelHide();
    _afterShow.push_back(std::move(callBack));
    _logo->SetActive(true);
    Raise(text);
}

void OverScenesElement::Raise(const std::string& text) {
    CurrentLoadingState = LoadingState::Showing;
    _canvas->SetEnabled(true);
    _lock.Take(TypeName());

    _text->SetActive(!text.empty());
    _text->SetText(text);
    Fade(*_text, 1, FadeSeconds);
    _fadeIn = Fade(*_background, 1, FadeSeconds).OnComplete(*this, [this] { FinishShow(); });

    _helpButton->SetActive(false);
    // A timer already pending is kept, so repeated shows do not put off the help button; FadeOut
    // stops it.
    if (!_helpTimer) _helpTimer = Invoke(HelpAfterSeconds, [this] { ShowLogButton(); });
}

void OverScenesElement::FinishShow() {
    // Clearing the handle is what lets a waiting HideWhenShown or FadeOutOverHome go on.
    _fadeIn = {};
    // With a hide waiting, the spinner would only blink.
    if (!_hide) _loading->SetActive(true);
    CurrentLoadingState = _hide ? LoadingState::Hiding : LoadingState::Shown;
    RunAll(_afterShow);
}

void OverScenesElement::HideLoading(Action callBack) {
    CurrentLoadingState = LoadingState::Hiding;
    _HideLoading(std::move(callBack));
}

void OverScenesElement::_HideLoading(Action callBack) {
    // With the canvas off there is nothing to fade, so the callback runs at once, inside this
    // call.
    if (!_canvas->Enabled()) {
        CurrentLoadingState = LoadingState::Hidden;
        return Call(callBack);
    }
    _afterHide.push_back(std::move(callBack));
    _hide.Stop();
    _hide = StartStep(HideWhenShown());
}

Step OverScenesElement::HideWhenShown() {
    co_await Until([this] { return !IsFadingIn(); });
    FadeOut(0, FadeSeconds);
}

Step OverScenesElement::FadeOutOverHome() {
    co_await Frames(3);
    co_await Until([this] { return !IsFadingIn(); });
    FadeOut(1, 0.5f);
}

// The delay holds back the background alone: over the home scene the text is gone after 0.2 s,
// while the background starts to fade at 1 s and is gone at 1.5 s.
void OverScenesElement::FadeOut(float delay, float seconds) {
    _helpTimer.Stop();
    Fade(*_text, 0, FadeSeconds);
    _fadeOut = Fade(*_background, 0, seconds).SetDelay(delay).OnComplete(*this, [this] { FinishHide(); });
}

void OverScenesElement::FinishHide() {
    _loading->SetActive(false);
    _canvas->SetEnabled(false);
    _lock.Release();
    CurrentLoadingState = LoadingState::Hidden;
    RunAll(_afterHide);

    if (std::exchange(_homeArrived, false)) {
        OnSceneLoaded()();
        OnSceneLoaded().Clear();
    }
}

// _homeArrived is left as it is, so a home arrival whose fade-out is cancelled still raises
// OnSceneLoaded after a later hide, unless another scene loads first.
void OverScenesElement::CancelHide() {
    _hide.Stop();
    _fadeOut.Kill();
    // Whoever waits for the hide goes on all the same, though not from inside the caller's show.
    for (Action& callback : std::exchange(_afterHide, {})) {
        if (callback) Invoke(0, std::move(callback));
    }
}

void OverScenesElement::HandleSceneLoaded() {
    InterfaceServices::Get().SetCrashKey("Active-Scene", Scenes::ActiveName());
    BackManager::InitializeBack();

    _homeArrived = Scenes::ActiveIndex() == GameStatics::HOME;
    if (_homeArrived) {
        CurrentLoadingState = LoadingState::Hiding;
        _loading->SetActive(false);
        // Actions queued by an earlier HideLoading stay in _afterHide and run at the end of this
        // fade.
        _hide.Stop();
        _hide = StartStep(FadeOutOverHome());
        if (!LocalPlayer::Get().UserId().empty()) InterfaceServices::Get().FetchClosePlayers();
    } else if (Scenes::ActiveIndex() == GameStatics::GAMEPLAY) {
        NoteMatchStarted();
    }
}

void OverScenesElement::ShowLogButton() {
    // Each time the button appears, the logs may be sent once more.
    _didSendLogs = false;
    _helpButton->SetActive(true);
}

void OverScenesElement::AskForHelp() {
    GenericPopUp::ShowMessage("Loading-Help-Button-Title", "Loading-Help-Button-Message");
    if (!std::exchange(_didSendLogs, true)) SendLogs();
}

}  // namespace Pelvar
