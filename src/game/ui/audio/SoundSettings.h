#pragma once

#include "game/foundation/Prelude.h"

/// The player's stored sound and music switches, both on at first. The settings screens set them.
namespace Pelvar::SoundSettings {

bool SoundEnabled();
void SetSoundEnabled(bool enabled);
Event<>& OnUpdateSound();

bool MusicEnabled();
void SetMusicEnabled(bool enabled);
Event<>& OnUpdateMusic();

}  // namespace Pelvar::SoundSettings
