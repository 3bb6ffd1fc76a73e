/*
 * Ties the toggles of the settings page to their stored values and applies the board's rotation to
 * the running match. Most toggles go through Bind, which shows the stored value and then stores
 * each change. Changing the rotation also raises OnUpdateRotation, which leads to RotationUpdate
 * in a local game. Leaving the match goes through a pop-up that asks first.
 */
#include "game/overlay/menus/InGameSettings.h"

#include "engine/device/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/discs/AimSettings.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/audio/SoundSettings.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Haptics.h"

namespace Pelvar {
namespace {

constexpr const char* RotateKey = "Rotate-Enabled";
constexpr float TurnSeconds = 0.15f;

bool IsOn(const char* key) {
    // A key that was never stored reads as 1, so the setting starts out on.
    return Prefs::GetInt(key, 1) == 1;
}

}  // namespace

REGISTER_COMPONENT(InGameSettings);

bool InGameSettings::RotateBoardEnabled() {
    return IsOn(RotateKey);
}

void InGameSettings::SetRotateBoardEnabled(bool enabled) {
    // Stored before the event is raised, because RotationUpdate reads the value back from the
    // preferences.
    Prefs::SetInt(RotateKey, enabled);
    OnUpdateRotation();
}

void InGameSettings::Awake() {
    // Outside a local game the board does not rotate, whatever is stored; the stored value itself
    // is left alone.
    GameManager::SetRotateBoardEnabled(PhotonManager::Instance()->IsLocalGame() && RotateBoardEnabled());
}

void InGameSettings::Start() {
    Bind(*_sound, SoundSettings::SoundEnabled(), SoundSettings::SetSoundEnabled);
    Bind(*_music, SoundSettings::MusicEnabled(), SoundSettings::SetMusicEnabled);
    Bind(*_vibrations, hosted::Haptics::Enabled(), hosted::Haptics::SetEnabled);
    Bind(*_edgeZoom, AimSettings::EdgeZoomEnabled(), AimSettings::SetEdgeZoomEnabled);
    _leave->OnClick.Add(*this, ExitGame);

    const auto hub = PhotonManager::Instance();
    _assistRow->SetActive(!hub->LooksOnline());
    AssistToggle->SetIsOn(AimSettings::CollisionCursorEnabled());
    AssistToggle->OnValueChanged.Add(*this, AimSettings::SetCollisionCursorEnabled);

    if (!hub->IsLocalGame()) return;
    Bind(*RotateToggle, RotateBoardEnabled(), SetRotateBoardEnabled);
    PoseRotateIcon(RotateBoardEnabled());
    OnUpdateRotation.Add(*this, [this] { RotationUpdate(); });
}

void InGameSettings::Bind(Toggle& toggle, bool on, void (*store)(bool)) {
    // Set before the listener is added, so showing the stored value neither clicks nor stores it
    // again.
    toggle.SetIsOn(on);
    toggle.OnValueChanged.Add(*this, [store](bool value) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        store(value);
    });
}

// At 1 the arrows are opaque and nothing is turned; at 0 they are invisible and both parts stand
// at 45 degrees. Halfway, 0.5 gives half alpha and 22.5 degrees.
void InGameSettings::PoseRotateIcon(float upright) const {
    RotateArrows->SetAlpha(upright);
    RotateArrows->GetNode().SetLocalRotation(45 * (1 - upright));
    RotateBoard->SetLocalRotation(45 * (1 - upright));
}

void InGameSettings::RotationUpdate() {
    const bool rotates = RotateBoardEnabled();
    GameManager::SetRotateBoardEnabled(rotates);
    HorizontalController::Instance()->TurnOffOtherPlayer();
    GameManager::Instance()->FlipBoard();

    // An earlier turn is stopped so that two tweens do not pose the icon at once. Switching on
    // runs from 0 to 1, switching off from 1 to 0.
    _turning.Kill();
    _turning = Tweens::Value(*this, !rotates, rotates, TurnSeconds, [this](float upright) {
                   PoseRotateIcon(upright);
               }).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void InGameSettings::ExitGame() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Held by Ref and tested on submit, since the match may end while the pop-up is open.
    const Ref<GameManager> match = GameManager::Instance();
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Leave-Room-Title"))
        .SetMessage(Translation::GetRaw("Leave-Room-Message"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Leave"),
                  [match] {
                      if (match) match->QuitGameIntentionally();
                  })
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

}  // namespace Pelvar
