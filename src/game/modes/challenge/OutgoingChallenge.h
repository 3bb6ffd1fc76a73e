#pragma once

#include <functional>

#include "game/foundation/Callbacks.h"
#include "game/online/invites/GameInvitation.h"
#include "records/PVL_Tier.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// A challenge that the signed-in player sends to a friend, from wherever it is sent: the stake picker of a
/// friend's card and the table chooser's friends page share it from the sending to the friend's answer.
namespace OutgoingChallenge {

/// Sends it at that table for the hub's game type, under the loading overlay. Once it is in the friend's
/// inbox, the friend is `GameStatics::InvitedFriendInfo` and `onSent` runs. When it cannot be sent, or the
/// friend leaves it unanswered, a banner says which and `onFailed` runs.
void Send(const PlayerMiniProfile& friendProfile, const PVL_Tier& tier, bool isFree, VoidCallback onSent,
          VoidCallback onFailed);

/// Hides the loading overlay, says in a banner that the challenge could not be sent, and runs `onFailed`.
void Fail(const VoidCallback& onFailed);

/// Hands the friend's answer to `owner` until `StopListening`, or until the owner is gone.
void Listen(const Object& owner, std::function<void(const GameInvitation&)> onAccepted,
            std::function<void(InvitationFailCause)> onRejected);
void StopListening(const Object& owner);

/// The friend has accepted: the hub is set for the friend match, the waiting panel opens and the room is
/// made, at `GameStatics::SelectedTier`.
void StartMatch(const GameInvitation& invitation);

/// Refused or failed: no friend match is under way any longer.
void Forget();

}  // namespace OutgoingChallenge
}  // namespace Pelvar
