#pragma once

#include "engine/audio/AudioSource.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The sound of the striker being slid along its base line.
class DragSound {
public:
    /// Starts the sound on a brisk move of the knob, and fades it when the knob rests.
    void Follow(AudioSource& source, float move);
    void PlayDragSound(AudioSource& source);
    void FadeOutSFX(AudioSource& source);

    bool HasPlayedSound = false;
    bool HasFadedOutSound = false;
};

}  // namespace Pelvar
