#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Singleton.h"
#include "game/online/invites/GameInvitation.h"
#include "records/ProfileData.h"

namespace Pelvar {

/// Carries challenges between friends through the database: an inbox of invitations for each player, and a
/// handshake for each challenge at "Game-Invites-V2/Competitive/<inviter>_<invitee>", on which the
/// inviter and the invitee take turns until the invitee knows the inviter's room. Lives for the process.
class GameInvites : public SingletonPersistant<GameInvites> {
public:
    static inline float BasicInviteTimeout = 20;

    /// Once for each invitation that is new in an inbox change.
    static inline Event<const GameInvitation&> OnInvitationReceived;
    /// On the inviter, once the friend has accepted and been told to wait.
    static inline Event<const GameInvitation&> CompetitiveInviteAccepted;
    static inline Event<InvitationFailCause> CompetitiveInviteRejected;
    /// On the invitee.
    static inline Event<> WaitForGameToStart;
    static inline Event<const std::string&> ReadyToJoinGame;
    static inline Event<InvitationFailCause> FailedToJoinCompetitive;

    /// The inbox as last received.
    static inline std::vector<GameInvitation> Invites;
    /// The challenge this device has accepted and whose room it has not joined yet.
    static inline std::optional<GameInvitation> AcceptedInvite;

    /// Subscribes to the signed-in player's inbox, once for the process.
    static void Init();
    /// Hands on the friend's presence; a failed read counts as offline.
    static void CheckPlayerState(const std::string& userId, std::function<void(PlayerState)> onSuccess);
    /// `onFailed` runs when the challenge could not be sent; `onUnanswered` when it ends unanswered, or
    /// `onFailed` without it.
    static void SendBasicInvite(const std::string& userId, const std::string& tierId, bool isFree,
                                GamePlayType gameType, VoidCallback onSuccess, VoidCallback onFailed,
                                VoidCallback onUnanswered = {});
    static void AcceptBasicInvite(GameInvitation invitation, VoidCallback next, VoidCallback onFailed);
    /// `next` runs whether or not the refusal could be written.
    static void RejectBasicInvite(const GameInvitation& invitation, VoidCallback next);
    /// Either kind: a challenge through its handshake, a VIP room invitation by leaving the inbox.
    static void Accept(const GameInvitation& invitation, VoidCallback next, VoidCallback onFailed);
    /// `next` runs whether or not the refusal could be written.
    static void Reject(const GameInvitation& invitation, VoidCallback next);
    /// `onFailed` gets the friend's state, `Online` when the inbox could not be written.
    static void SendVIPInvite(const std::string& userId, const std::string& tierId,
                              const std::string& roomName, GamePlayType gameType, VoidCallback onSuccess,
                              std::function<void(PlayerState)> onFailed);
    static void AcceptVIPInvite(const GameInvitation& invitation, VoidCallback next, VoidCallback onFailed);
    static void RejectVIPInvite(const GameInvitation& invitation, VoidCallback next);
    /// Refuses everything in the inbox but the VIP invitation accepted last.
    static void RejectAll();
    /// On the inviter, once in the friend room: tells the invitee its name.
    static void SetBasicInviteReady(const std::string& roomName, VoidCallback onFailed = {});
    /// Ends whatever challenge is under way on this device.
    static void ResetVariables();
    static bool CanInviteToCompetitive();

    /// The inbox's subscription hands each new value here.
    void OnInvitesListChange(const std::vector<GameInvitation>& invites);
    /// The handshake's listener hands each new value here.
    void OnCompetitiveInviteValueChanged(const GameInvitation& value);

    void Awake() override;

private:
    static std::string HandshakePath(const std::string& competitivePath);
    void Listen(const std::string& competitivePath);
    void StopListening();
    void ResetSender();
    void OnInviterRead(const GameInvitation& value);
    void OnInviteeRead(const GameInvitation& value);
    void TimeOut();
    Step _TimeOut();
    Step _WithdrawVIPInvite(std::string userId, std::int32_t id);

    bool _initialized = false;
    bool _isWaitingForPlayers = false;
    std::int32_t _activeInvitationId = -1;
    std::string _senderCompetitiveInvitePath;
    std::string _receiverCompetitiveInvitePath;
    /// The friend of the open challenge, whose inbox holds its invitation.
    std::string _invitedUserId;
    /// What the time-out runs: the friend has not answered.
    VoidCallback _onSenderFailed;
    Job _timeOut;
    /// Owns the handshake's listener: dropping it stops listening.
    std::unique_ptr<Object> _handshakeListener;
};

}  // namespace Pelvar
