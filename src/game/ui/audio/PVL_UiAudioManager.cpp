/*
 * Plays interface clips through one audio source on the instance's node, added on first use;
 * without an instance a call does nothing.
 */
#include "game/ui/audio/PVL_UiAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/gui/Layout.h"
#include "game/ui/audio/SoundSettings.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_UiAudioManager);

void PVL_UiAudioManager::PlaySound(const AudioClip& clip) {
    if (!Instance() || !SoundSettings::SoundEnabled()) return;
    auto& source = Instance()->GetNode().GetOrAdd<AudioSource>();
    source.Group = MixerGroup::Interface;
    source.PlayOneShot(clip);
}

}  // namespace Pelvar
