#pragma once

#include <functional>
#include <memory>

#include "records/PlayerMiniProfile.h"

/// How the social screens start a match with a friend. The modes, which come later, set them at start-up.
namespace Pelvar::FriendChallenges {

using Opener = std::function<void(std::shared_ptr<PlayerMiniProfile> friendProfile)>;

/// Lets the player choose the kind of match to challenge the friend to.
inline Opener ChooseMode;
/// Lets him choose the table of a challenge whose kind he has chosen.
inline Opener ChooseTable;

}  // namespace Pelvar::FriendChallenges
