/*
 * Plays a randomly chosen loop while the master level rises from silence to its default. Without
 * an audio manager the loop still plays, but is not faded in.
 */
#include "game/foundation/startup/TempMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_AudioManager.h"

namespace Pelvar {
namespace {

constexpr float Silence = -80;
constexpr float FadeSeconds = 0.75f;

void SetMasterLevel(float decibels) {
    PVL_AudioManager::Instance()->ToggleGroupVolume(PVL_AudioManager::Group::Master, true, decibels);
}

}  // namespace

REGISTER_COMPONENT(TempMusic);

void TempMusic::Configure(const Attributes& attributes) {
    _music = attributes.Words("music");
    // Refusing an empty list here lets Start pick an entry without checking.
    if (_music.empty()) throw LayoutError("\"music\" names no sound");
}

void TempMusic::Start() {
    // Only the one instance goes on; another copy would play a second loop over the first.
    if (!IsInstance()) return;
    if (const auto mixer = PVL_AudioManager::Instance()) {
        mixer->OnUpdateSound();
        mixer->OnUpdateMusic();
        // Silence is set before the source plays, so the loop does not begin at full level.
        SetMasterLevel(Silence);
        Tweens::Value(*mixer, Silence, PVL_AudioManager::MASTER_DEFAULT_VALUE, FadeSeconds, SetMasterLevel)
            .SetEase(Ease::InOutSine);
    }
    auto& source = GetNode().Add<AudioSource>();
    source.Clip = {_music[Random::Range(0, static_cast<int>(_music.size()))]};
    source.Group = MixerGroup::Music;
    source.Loop = true;
    source.Play();
}

}  // namespace Pelvar
