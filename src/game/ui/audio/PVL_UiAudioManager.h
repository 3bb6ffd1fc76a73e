#pragma once

#include "engine/audio/AudioClip.h"
#include "game/foundation/Instancer.h"

namespace Pelvar {

/// Plays the short interface sounds: `PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton)`.
class PVL_UiAudioManager : public InstancerPersistant<PVL_UiAudioManager> {
public:
    static inline const AudioClip MainActionButton{"ui-main"};
    /// For paging and closing.
    static inline const AudioClip MinorActionButton{"ui-minor"};
    static inline const AudioClip Notification{"ui-notify"};
    static inline const AudioClip Success{"ui-success"};
    static inline const AudioClip Error{"ui-failure"};
    static inline const AudioClip GiftOpen{"ui-reward"};
    static inline const AudioClip PanelShow{"ui-show"};
    static inline const AudioClip PanelHide{"ui-hide"};
    static inline const AudioClip StoreBuyCoins{"ui-coins"};
    static inline const AudioClip StoreBuyPowder{"powder"};
    static inline const AudioClip StoreBuyItem{"ui-reward"};
    static inline const AudioClip StoreSelectItem{"ui-pop"};
    /// A picture taking its VIP frame.
    static inline const AudioClip VipReveal{"ui-vip-reveal"};

    /// Plays the clip once, over whatever is playing, unless sound is off.
    static void PlaySound(const AudioClip& clip);
};

}  // namespace Pelvar
