/*
 * Plays the match's clips through one audio source, either at once or as a delayed series.
 */
#include "game/match/board/PVL_InGameAudioManager.h"

namespace Pelvar {
namespace {

Ref<PVL_InGameAudioManager> instance;

}  // namespace

const Ref<PVL_InGameAudioManager>& PVL_InGameAudioManager::Instance() {
    return instance;
}

void PVL_InGameAudioManager::Awake() {
    // The first to wake stays the shared instance; a later one does not replace it.
    if (!instance) instance = this;
    Audio = GetNode().GetOrAdd<AudioSource>();
}

void PVL_InGameAudioManager::PlaySFX(const AudioClip& clip, float delay, int repeat) {
    if (delay == 0) {
        Audio->PlayOneShot(clip);
    } else {
        StartStep(PlayRepeatedly(clip, delay, repeat));
    }
}

void PVL_InGameAudioManager::Play(AudioClip PVL_InGameAudioManager::* slot, float volume) {
    instance->Audio->PlayOneShot((*instance).*slot, volume);
}

Step PVL_InGameAudioManager::PlayRepeatedly(AudioClip clip, float delay, int repeat) {
    for (int i = 0; i < repeat; ++i) {
        co_await Seconds(delay);
        Audio->PlayOneShot(clip);
    }
}

}  // namespace Pelvar
