/*
 * Fills an invitation from the signed-in player's profile and the clock, and holds the rules for
 * ids: how an invitation gets its number and which user ids may enter a database path.
 */
#include "game/online/invites/GameInvitation.h"

#include <limits>

#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"

namespace Pelvar {

GameInvitation GameInvitation::Make(std::string roomName, Pelvar::InvitationType type, bool isFree,
                                    GamePlayType gameType) {
    GameInvitation invitation;
    invitation.RoomName = std::move(roomName);
    invitation.InvitationType = type;
    invitation.IsFree = isFree;
    invitation.GameType = gameType;
    invitation.TimeCreated = JDateTime::Now();
    invitation.Id = MakeId(invitation.TimeCreated.value, engine::Random::Range(0, 89'897'787));
    const MiniProfile& me = PelvarPlayer::LocalMiniProfile();
    invitation.SenderId = PelvarPlayer::UserId();
    invitation.SenderName = GameStatics::Data().ShownName(invitation.SenderId, me.DisplayName);
    invitation.AvatarUrl = me.AvatarUrl;
    invitation.VIPUntil = PelvarPlayer::LocalStats().VIPUntil;
    return invitation;
}

std::int32_t GameInvitation::MakeId(std::int64_t timeCreated, std::int32_t draw) {
    // Adding as unsigned lets the sum wrap without overflow: time 4294967290 and draw 4 give -2,
    // returned as 2.
    const auto sum =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(draw) + static_cast<std::uint32_t>(timeCreated));
    // The smallest 32-bit value has no positive counterpart, so it is returned as it is.
    return sum == std::numeric_limits<std::int32_t>::min() ? sum : (sum < 0 ? -sum : sum);
}

bool GameInvitation::IsUsableUserId(std::string_view userId) {
    // An underscore is refused because it joins the two ids of a handshake's name, and a slash
    // because it starts a new path level.
    return !userId.empty() && userId.find_first_of("/_.#$[]") == std::string_view::npos;
}

}  // namespace Pelvar
