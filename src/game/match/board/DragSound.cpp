/*
 * Starts the looping drag sound when the slider first moves briskly and fades it out when the
 * movement stops. Two flags keep Follow, called with each move, from restarting either fade.
 */
#include "game/match/board/DragSound.h"

#include "engine/tween/Tweens.h"
#include "game/match/board/PVL_InGameAudioManager.h"

namespace Pelvar {
namespace {

constexpr float BriskMove = 0.19f;

Tween FadeVolume(AudioSource& source, float volume, float seconds) {
    // Ends the fade still running. Without this, a drag resumed during the fade-out would be
    // silenced by its pending Stop.
    Tweens::Kill(source);
    return Tweens::Value(source, source.Volume, volume, seconds, [&source](float v) { source.Volume = v; });
}

}  // namespace

void DragSound::Follow(AudioSource& source, float move) {
    if (move != 0) {
        // Slow moves do not start the sound, but once started it lasts until a move of exactly 0.
        if (!HasPlayedSound && std::abs(move) > BriskMove) PlayDragSound(source);
    } else if (source.IsPlaying() && !HasFadedOutSound) {
        FadeOutSFX(source);
    }
}

void DragSound::PlayDragSound(AudioSource& source) {
    HasPlayedSound = true;
    HasFadedOutSound = false;
    source.Loop = true;
    FadeVolume(source, 0.5f, 1);
    source.Clip = PVL_InGameAudioManager::Instance()->StrikeDrag;
    if (!source.IsPlaying()) source.Play();
}

void DragSound::FadeOutSFX(AudioSource& source) {
    FadeVolume(source, 0, 0.4f).OnComplete(source, [&source] { source.Stop(); });
    source.Loop = false;
    HasPlayedSound = false;
    HasFadedOutSound = true;
}

}  // namespace Pelvar
