/*
 * Runs the start-up scene, from the logo to the tutorial or the sign-in scene. PlayStartSequence
 * and the loading of the game data run side by side and meet in LoadLogin, which each of them
 * calls when it is done. The earlier call finds a condition unmet and does nothing, and the later
 * one leaves the scene. The tutorial is entered without waiting for the game data.
 */
#include "game/foundation/startup/LoadLoginScene.h"

#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/Game.h"
#include "game/foundation/GameStatics.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/services/auth/Authentication.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/ui/gate/PreloginNoConnectionCheckPopup.h"
#include "game/ui/loading/OverScenesElement.h"

namespace Pelvar {
namespace {

constexpr float LogoSeconds = 0.2f;
constexpr float LogoTravel = 45;
constexpr Vec2 SquashedLogo{1, 0.95f};

// Reads the remote configuration, so it may be called only after that is initialized.
bool IsLongTutorialDue() {
    return !Authentication::IsAuthenticated() && !TutorialManager::PlayedInThisRun &&
           Prefs::GetInt("Finished-Tutorial") != 1 &&
           FirebaseRemoteConfigClient::RemoteConfigValues::TutorialType.TutType() ==
               TutorialType::TutType_enum::LONG;
}

}  // namespace

REGISTER_COMPONENT(LoadLoginScene);

void LoadLoginScene::LoadLogin() {
    // A retry's listener calls again whenever the operators change the game data, long after this scene is
    // gone.
    const auto scene = Instance();
    // Once the scene is being left, for instance for the tutorial, a late answer must not load a
    // second one.
    if (!scene || scene->_isLeaving) return;
    const auto state = GameStatics::Instance();
    // A failure is tested first and shown at once, even while the logo is still playing.
    if (state->FailedToLoadGameData) {
        OverScenesElement::Instance()->HideLoading();
        scene->_noConnectionPopup->ShowOfflinePanel();
    } else if (state->IsGameDataLoaded() && WaitingToLoadLogin) {
        scene->Leave(GameStatics::LOGIN);
    }
}

void LoadLoginScene::GetGameDataAndLoadLogin() {
    GameStatics::Instance()->GetGameData(LoadLogin, LoadLogin);
}

void LoadLoginScene::Start() {
    StartStep(PlayStartSequence());
}

Step LoadLoginScene::PlayStartSequence() {
    OverScenesElement::Instance()->HideLoading();
    co_await Seconds(1);
    // Home's layout is the largest, and the logo leaves time to read it before it is needed.
    PrepareScene(GameStatics::HOME);

    _logo->SetAlpha(0);
    _logo->GetNode().SetLocalScale(SquashedLogo);
    _logo->GetNode().SetAnchoredPosition({0, -LogoTravel});
    // The entry takes 0.2 of the second waited below, so the logo rests for about 0.8 seconds
    // before it moves out.
    MoveLogo({1, 1}, 0, 1);
    co_await Seconds(1);
    MoveLogo(SquashedLogo, LogoTravel, 0);
    co_await Seconds(LogoSeconds);

    OverScenesElement::Instance()->ShowLoading();
    co_await Until([] { return FirebaseRemoteConfigClient::Initialized; });
    if (IsLongTutorialDue()) {
        Leave(GameStatics::TUTORIAL);
    } else {
        // Must be set before the call, or LoadLogin would not leave even with the data loaded.
        WaitingToLoadLogin = true;
        LoadLogin();
    }
}

void LoadLoginScene::MoveLogo(Vec2 scale, float y, float alpha) {
    Tweens::Scale(_logo->GetNode(), scale, LogoSeconds).SetEase(Ease::InOutSine);
    Tweens::AnchorMoveY(_logo->GetNode(), y, LogoSeconds).SetEase(Ease::InOutSine);
    Tweens::Fade(*_logo, alpha, LogoSeconds).SetEase(Ease::InOutSine);
}

void LoadLoginScene::Leave(int nextScene) {
    _isLeaving = true;
    Scenes::Load(nextScene);
}

}  // namespace Pelvar
