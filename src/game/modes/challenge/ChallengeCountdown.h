#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// Both players of a challenge that waits for the friend's answer, the friend's name and a ring that empties
/// over the time the friend has to answer. Wherever a challenge waits, this is what it shows.
class ChallengeCountdown final : public Component {
public:
    /// `onTimeUp` runs a second after the friend's time has run out, by the wall clock.
    void Begin(const PlayerMiniProfile& friendProfile, Action onTimeUp);
    /// Stops the count and leaves the ring where it is.
    void Stop();

private:
    Step _Count(Action onTimeUp);

    Element<Image> Timer{this, "Timer"};
    Element<PVL_PlayerPicture> FriendPicture{this, "FriendPicture"};
    Element<PVL_PlayerPicture> MyPicture{this, "MyPicture"};
    Element<Label> FriendName{this, "FriendName"};

    Job _count;
    Tween _ring;
};

}  // namespace Pelvar
