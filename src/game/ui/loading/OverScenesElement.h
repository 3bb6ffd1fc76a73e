#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Instancer.h"
#include "game/ui/back/BackLock.h"

namespace Pelvar {

/// The opaque loading overlay that covers scene changes. It lives across scenes, and does the chores of every
/// scene load. The home scene fades it out by arriving; any other scene calls `HideLoading`.
class OverScenesElement : public InstancerPersistant<OverScenesElement> {
public:
    enum class LoadingState { Shown, Hidden, Showing, Hiding };

    /// Raised when the overlay has faded out over the home scene. Each raise drops the subscribers.
    static Event<>& OnSceneLoaded();

    /// `callBack` runs when the overlay is opaque. `text` is ready for display, as from `Translation::Get`.
    void ShowLoading(Action callBack = {}, const std::string& text = {});
    /// `callBack` runs when the overlay is gone, or when a new show takes over. A hide waits for a fade-in
    /// that is under way.
    void HideLoading(Action callBack = {});
    /// The hide without the change to `Hiding`.
    void _HideLoading(Action callBack = {});
    /// The slow fade-in with which the game starts. It is the bare ground, so the maker's logo comes first.
    void FadeElements();

    LoadingState CurrentLoadingState = LoadingState::Hidden;

    void Awake() override;
    void Start() override;

private:
    void Raise(const std::string& text);
    bool IsFadingIn() const { return static_cast<bool>(_fadeIn); }
    Step HideWhenShown();
    Step FadeOutOverHome();
    void FadeOut(float delay, float seconds);
    void FinishShow();
    void FinishHide();
    void CancelHide();
    void HandleSceneLoaded();
    void ShowLogButton();
    void AskForHelp();

    Element<Canvas> _canvas{this, "."};
    Element<CanvasGroup> _background{this, "LoadingOverlay"};
    Element<Node> _logo{this, "OverlayLogo"};
    Element<Node> _loading{this, "OverlaySpinner"};
    Element<Button> _helpButton{this, "LoadingHelp"};
    Element<Label> _text{this, "OverlayText"};

    BackLock _lock;
    Tween _fadeIn;
    Tween _fadeOut;
    Job _hide;
    Job _helpTimer;
    std::vector<Action> _afterShow;
    std::vector<Action> _afterHide;
    /// The home scene has loaded, and `OnSceneLoaded` is still due.
    bool _homeArrived = false;
    bool _didSendLogs = false;
};

}  // namespace Pelvar
