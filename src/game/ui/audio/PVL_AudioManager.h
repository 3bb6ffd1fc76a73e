#pragma once

#include <array>

#include "game/foundation/Instancer.h"

namespace Pelvar {

/// Sets the mixer's volumes, in decibels. It follows `SoundSettings` by itself.
class PVL_AudioManager : public InstancerPersistant<PVL_AudioManager> {
public:
    enum class Group { Master, FX, Music };

    static constexpr float MASTER_DEFAULT_VALUE = -5;
    static constexpr float SOUND_DEFAULT_VALUE = -15;
    static constexpr float MUSIC_DEFAULT_VALUE = -35;

    /// Sets the group to `level`, or silences it.
    void ToggleGroupVolume(Group group, bool active, float level);
    float Level(Group group) const;

    void OnUpdateSound();
    void OnUpdateMusic();
    /// Ducks the game while the player's microphone is live.
    void OnVoiceChatMuteUpdate(bool muted);

    void Start() override;

private:
    std::array<float, 3> _levels{MASTER_DEFAULT_VALUE, SOUND_DEFAULT_VALUE, MUSIC_DEFAULT_VALUE};
};

}  // namespace Pelvar
