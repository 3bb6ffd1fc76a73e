#pragma once

#include <memory>
#include <optional>

#include "game/foundation/Prelude.h"
#include "game/online/invites/GameInvitation.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

/// Of the home scene: turns each invitation that arrives into the invitation popup, refuses those that come
/// while another sender's shows, and carries out the player's answer, so that an accepted challenge ends in
/// the inviter's room.
class GameInvitesHandler final : public Component {
public:
    void InviteReceived(const GameInvitation& invitation);
    void OnReadyToJoinGame(const std::string& roomName);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Whether the invitation is to be left without an answer.
    static bool Ignores(const GameInvitation& invitation);
    /// Whether the popup shows another sender's invitation; if so this one is refused shortly.
    bool RefusesForAnother(const GameInvitation& invitation);
    Step _Show(GameInvitation invitation);
    Step _RefuseSoon(GameInvitation invitation);
    void AcceptCompetitive(GameInvitation invitation, PVL_Tier tier);
    void AcceptVip(GameInvitation invitation, PVL_Tier tier);
    Step _AcceptVip(GameInvitation invitation, PVL_Tier tier);
    void Decline(const GameInvitation& invitation);
    void StopWaitingForRoom();

    /// Owns the one-shot listener of the inviter's room name.
    std::unique_ptr<Object> _roomListener;
};

}  // namespace Pelvar
