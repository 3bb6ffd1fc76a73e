#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The match's sound effects, and the source on which most of them play.
class PVL_InGameAudioManager : public Component {
public:
    static const Ref<PVL_InGameAudioManager>& Instance();

    Ref<AudioSource> Audio;

    std::vector<AudioClip> PuckFX{{"puck-hit-1"}, {"puck-hit-2"}, {"puck-hit-3"}, {"puck-hit-4"}};
    std::vector<AudioClip> PuckFallFX{{"pocket-1"}, {"pocket-2"}, {"pocket-3"}};
    AudioClip PuckWallHit{"wall-hit"};
    AudioClip PuckRetun{"ui-pop"};
    AudioClip PuckScored{"scored"};
    AudioClip StrikerFallFX{"pocket-1"};
    AudioClip PucksHit{"striker-hit-1"};
    AudioClip StrikerWallHit{"wall-hit"};
    AudioClip StrikeDrag{"slide"};
    AudioClip StrikeDragBack{"ui-hide"};
    AudioClip StrikeDragIn{"turn"};
    AudioClip PowderFX{"powder"};
    AudioClip Foul{"foul"};
    AudioClip RedCovered{"queen-covered"};
    AudioClip Won{"win"};
    AudioClip Lost{"lose"};
    AudioClip Message{"ui-message"};

    /// Without a delay, once and at once; otherwise `repeat` times, with the delay before each.
    void PlaySFX(const AudioClip& clip, float delay = 0, int repeat = 1);
    /// One of the clips above, once: `Play(&PVL_InGameAudioManager::Foul)`.
    static void Play(AudioClip PVL_InGameAudioManager::* slot, float volume = 1);

    void Awake() override;

private:
    Step PlayRepeatedly(AudioClip clip, float delay, int repeat);
};

}  // namespace Pelvar
