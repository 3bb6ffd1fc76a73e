/*
 * Runs both ends of an invitation over the database, with the inviter and the invitee each
 * reacting to the status the other writes. A challenge goes from a presence check to a handshake
 * record, then to the friend's inbox. After that the inviter reads Accepted and writes Wait, later
 * ReadyToJoin with a room name, and the invitee answers Joined. One path member for each role
 * marks a challenge as open and blocks a second one, so every way out has to clear it. VIP
 * invitations skip the handshake and use only the inbox.
 */
#include "game/online/invites/GameInvites.h"

#include <algorithm>
#include <utility>

#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "hosted/rooms/RoomClient.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

const HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[GameInvites]:"};

std::string InboxPath(const std::string& userId) {
    return db::Join({db::GameInvites, userId, db::GameInvitesInbox});
}

using Database = FirebaseDatabaseClient;

}  // namespace

REGISTER_COMPONENT(GameInvites);

void GameInvites::Awake() {
    GetNode().KeepAcrossScenes();
    // An instance that is not the shared one stops here, so the profile event does not get a
    // second subscription from it.
    if (&Instance() != this) return;
    // A new account has no inbox until something asks for the service.
    PelvarPlayer::PlayerProfileLoaded.Add(*this, [] { Init(); });
}

void GameInvites::Init() {
    GameInvites& self = Instance();
    // The flag is raised before the read starts, so the many methods that call Init cannot
    // subscribe twice. The inbox path is built just once, so the user id has to be known by the
    // first call.
    if (std::exchange(self._initialized, true)) return;
    Database::GetArrayFromLocation<GameInvitation>(
        InboxPath(PelvarPlayer::UserId()),
        self.Guard([&self](std::vector<GameInvitation> invites) { self.OnInvitesListChange(invites); }),
        [] { DebugLogger.LogError("Failed to load invites!"); }, self.Life());
}

// Finds the new invitations by id against the previous list, then stores the list and announces
// them. With 1 and 2 stored and 2 and 3 received, the list becomes 2 and 3 and the event runs for
// 3 alone.
void GameInvites::OnInvitesListChange(const std::vector<GameInvitation>& received) {
    // The sender's id goes into the handshake's path, so one that could lead elsewhere is not taken.
    std::vector<GameInvitation> invites;
    std::ranges::copy_if(received, std::back_inserter(invites), &GameInvitation::HasUsableSender);
    if (invites.empty()) return DebugLogger.Log("Invites list is empty.");
    const auto known = [](const GameInvitation& invite) {
        return std::ranges::any_of(Invites, [&](const GameInvitation& old) { return old.Id == invite.Id; });
    };
    std::vector<GameInvitation> fresh;
    std::ranges::copy_if(invites, std::back_inserter(fresh),
                         [&](const auto& invite) { return !known(invite); });
    // This has to come after the search for fresh entries, which compares with the old list, and
    // before the events, so that handlers find the new invitation in Invites.
    Invites = std::move(invites);
    for (const GameInvitation& invite : fresh) OnInvitationReceived(invite);
}

void GameInvites::CheckPlayerState(const std::string& userId, std::function<void(PlayerState)> onSuccess) {
    const auto hand = [onSuccess](int state) {
        // A stored number outside 0 to 2, such as 7, is handed on as Offline instead of being cast
        // to the enum.
        if (onSuccess) onSuccess(state >= 0 && state <= 2 ? PlayerState(state) : PlayerState::Offline);
    };
    Database::GetValue<int>(
        db::Join({db::player::Users, userId, db::player::Data, db::player::OnlineStatus, db::player::State}),
        hand, [hand] { hand(0); });
}

// Both tests are needed. The flag covers the presence check, when the path is not set yet, and the
// path covers the end of a time-out, when the flag is already down but the cancellation is still
// being written.
bool GameInvites::CanInviteToCompetitive() {
    const GameInvites& self = Instance();
    return self._senderCompetitiveInvitePath.empty() && !self._isWaitingForPlayers;
}

std::string GameInvites::HandshakePath(const std::string& competitivePath) {
    return db::Join({db::GameInvites, db::GameInvitesHandshakes, competitivePath});
}

// Works as a chain of callbacks: presence, removal of the old handshake, the new handshake, the
// inbox, then listening and the time-out. A failure at any link goes through `fail`, which frees
// this device for another challenge before it calls onFailed.
void GameInvites::SendBasicInvite(const std::string& userId, const std::string& tierId, bool isFree,
                                  GamePlayType gameType, VoidCallback onSuccess, VoidCallback onFailed,
                                  VoidCallback onUnanswered) {
    Init();
    GameInvites& self = Instance();
    if (!CanInviteToCompetitive()) return Call(onFailed);
    // Raised before the first asynchronous step, so a second tap during the presence check is
    // refused.
    self._isWaitingForPlayers = true;
    const VoidCallback fail = self.Guard([&self, onFailed] {
        self._senderCompetitiveInvitePath.clear();
        self._isWaitingForPlayers = false;
        Call(onFailed);
    });
    CheckPlayerState(userId, self.Guard([=, &self](PlayerState state) {
        if (state != PlayerState::Online) return fail();
        // The room name is empty because the friend room is announced later, by
        // SetBasicInviteReady.
        GameInvitation invitation = GameInvitation::Make("", InvitationType::Basic, isFree, gameType);
        invitation.TierId = tierId;
        // Inviter first, then invitee: user A challenging B gives "A_B". The invitee builds the
        // same name from the invitation's SenderId, so both devices meet at one record. It is set
        // before Listen, which compares with it to know this device is the inviter.
        self._senderCompetitiveInvitePath = PelvarPlayer::UserId() + "_" + userId;
        const std::string path = HandshakePath(self._senderCompetitiveInvitePath);
        const VoidCallback delivered = self.Guard([=, &self] {
            // Remembered only once the invitation is delivered, so ResetSender asks for a
            // withdrawal only when there is something in the friend's inbox.
            self._invitedUserId = userId;
            self._onSenderFailed = onUnanswered ? onUnanswered : onFailed;
            self.Listen(self._senderCompetitiveInvitePath);
            // The clock starts at delivery, so slow earlier steps do not eat into the friend's
            // time to answer.
            self._timeOut = self.StartStep(self._TimeOut());
            Call(onSuccess);
        });
        // The handshake is written before the invitation reaches the friend's inbox: an answer given at once
        // lands on it, where it would otherwise be written over and the challenge left to run out.
        const VoidCallback written = [=] {
            PelvarCloudMethods::SendInvitation(userId, base::ToJson(invitation), delivered,
                                               [path, fail](int) {
                                                   // Uses the captured path, since `fail` clears the
                                                   // member it was built from.
                                                   Database::RemoveDataFromLocation(path);
                                                   fail();
                                               });
        };
        // Two players always share the same path for the same direction, and a challenge that
        // timed out leaves its record there as Canceled. Removing it first keeps the new challenge
        // from starting on top of the old one.
        Database::RemoveDataFromLocation(
            path, [=] { Database::SetRawJsonDataToLocation(path, invitation, written, fail); }, fail);
    }));
}

void GameInvites::AcceptBasicInvite(GameInvitation invitation, VoidCallback next, VoidCallback onFailed) {
    Init();
    GameInvites& self = Instance();
    // One accepted challenge at a time: a path already set refuses this one. The sender's id is
    // checked again because the invitation comes from the caller and not necessarily from the
    // filtered inbox.
    if (!self._receiverCompetitiveInvitePath.empty() || !invitation.HasUsableSender()) return Call(onFailed);
    // Claimed before the write is answered, so a second acceptance in the meantime is refused.
    self._receiverCompetitiveInvitePath = invitation.SenderId + "_" + PelvarPlayer::UserId();
    invitation.Status = InvitationStatus::Accepted;
    const std::string path = self._receiverCompetitiveInvitePath;
    // Writes the whole invitation back with the status Accepted, which is what OnInviterRead waits
    // for. Listening begins only after the write has succeeded.
    Database::SetRawJsonDataToLocation(HandshakePath(path), invitation, self.Guard([&self, path, next] {
        self.Listen(path);
        Call(next);
    }),
                                       // Left set, the path would refuse every later challenge.
                                       self.Guard([&self, onFailed] {
                                           self._receiverCompetitiveInvitePath.clear();
                                           Call(onFailed);
                                       }));
}

void GameInvites::RejectBasicInvite(const GameInvitation& invitation, VoidCallback next) {
    GameInvites& self = Instance();
    if (!invitation.HasUsableSender()) return Call(next);
    const std::string competitive = invitation.SenderId + "_" + PelvarPlayer::UserId();
    // Only the status is written, so the rest of the inviter's record stays as it was.
    const std::string path = HandshakePath(competitive) + "/Status";
    Database::SetValue(path, static_cast<int>(InvitationStatus::Rejected),
                       self.Guard([&self, competitive, next] {
                           // -1 means that no VIP invitation is exempt from RejectAll; MakeId
                           // never returns it.
                           self._activeInvitationId = -1;
                           // Refusing one sender leaves a challenge accepted from another under way.
                           if (self._receiverCompetitiveInvitePath == competitive)
                               self._receiverCompetitiveInvitePath.clear();
                           Call(next);
                       }),
                       next);
}

void GameInvites::Accept(const GameInvitation& invitation, VoidCallback next, VoidCallback onFailed) {
    if (invitation.InvitationType == InvitationType::Basic)
        return AcceptBasicInvite(invitation, next, onFailed);
    AcceptVIPInvite(invitation, std::move(next), std::move(onFailed));
}

void GameInvites::Reject(const GameInvitation& invitation, VoidCallback next) {
    if (invitation.InvitationType == InvitationType::Basic) return RejectBasicInvite(invitation, next);
    RejectVIPInvite(invitation, std::move(next));
}

// Sends a room that already exists, so there is no handshake: the room name, and the grant if
// there is one, travel in the invitation itself.
void GameInvites::SendVIPInvite(const std::string& userId, const std::string& tierId,
                                const std::string& roomName, GamePlayType gameType, VoidCallback onSuccess,
                                std::function<void(PlayerState)> onFailed) {
    Init();
    GameInvites& self = Instance();
    GameInvitation invitation = GameInvitation::Make(roomName, InvitationType::VIP, false, gameType);
    invitation.TierId = tierId;
    // The grant is taken only from the room this device is in, and only if it is the room being
    // offered; otherwise it stays empty. It is read now, before the presence check, as the player
    // may have left by the time that returns.
    if (const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
        room && room->Name == roomName)
        invitation.Grant = room->Grant;
    CheckPlayerState(userId, self.Guard([=, &self](PlayerState state) {
        if (state != PlayerState::Online) {
            if (onFailed) onFailed(state);
            return;
        }
        // The withdrawal is scheduled only after delivery, with the id that singles out this
        // invitation among others in the friend's inbox.
        PelvarCloudMethods::SendInvitation(userId, base::ToJson(invitation), self.Guard([=, &self] {
            self.StartStep(self._WithdrawVIPInvite(userId, invitation.Id));
            Call(onSuccess);
        }),
                                           [onFailed](int) {
                                               if (onFailed) onFailed(PlayerState::Online);
                                           });
    }));
}

// The id is taken by value because the coroutine resumes long after the caller's string may be
// gone. The withdrawal is sent whether or not the friend has answered.
Step GameInvites::_WithdrawVIPInvite(std::string userId, std::int32_t id) {
    co_await RealSeconds(BasicInviteTimeout);
    PelvarCloudMethods::WithdrawInvitation(userId, id);
}

void GameInvites::AcceptVIPInvite(const GameInvitation& invitation, VoidCallback next,
                                  VoidCallback onFailed) {
    Init();
    GameInvites& self = Instance();
    const std::int32_t id = invitation.Id;
    Database::RemoveArrayElement<GameInvitation>(
        InboxPath(PelvarPlayer::UserId()), [id](const GameInvitation& invite) { return invite.Id == id; },
        self.Guard([&self, id, next] {
            // Set before RejectAll, which skips this id: Invites may still hold the accepted
            // invitation at this point.
            self._activeInvitationId = id;
            RejectAll();
            Call(next);
        }),
        onFailed);
}

void GameInvites::RejectVIPInvite(const GameInvitation& invitation, VoidCallback next) {
    Init();
    const std::int32_t id = invitation.Id;
    Database::RemoveArrayElement<GameInvitation>(
        InboxPath(PelvarPlayer::UserId()), [id](const GameInvitation& invite) { return invite.Id == id; },
        next,
        [next] {
            DebugLogger.LogError("Failed to remove a VIP invitation.");
            Call(next);
        });
}

void GameInvites::RejectAll() {
    // Read once up front, because a finished basic refusal resets the member to -1 and would end
    // the exemption partway through the loop.
    const std::int32_t active = Instance()._activeInvitationId;
    // Walks a copy, since a refusal changes the inbox and OnInvitesListChange may replace Invites
    // meanwhile.
    for (const GameInvitation& invite : std::vector(Invites)) {
        if (invite.Id != active) Reject(invite, {});
    }
}

void GameInvites::SetBasicInviteReady(const std::string& roomName, VoidCallback onFailed) {
    Init();
    const GameInvites& self = Instance();
    // An empty room name is refused because the invitee would be told to join a room without a
    // name.
    if (self._senderCompetitiveInvitePath.empty() || roomName.empty()) {
        DebugLogger.LogError("No open challenge, or no room, to announce.");
        return Call(onFailed);
    }
    const std::string path = HandshakePath(self._senderCompetitiveInvitePath);
    // The name is written first and the status only once that has succeeded. The invitee acts on
    // ReadyToJoin and takes RoomName from the same value, so the reverse order could send it off
    // with an empty name.
    Database::SetValue(
        path + "/RoomName", roomName,
        [path, onFailed] {
            Database::SetValue(path + "/Status", static_cast<int>(InvitationStatus::ReadyToJoin), {},
                               onFailed);
        },
        onFailed);
}

void GameInvites::ResetVariables() {
    GameInvites& self = Instance();
    // The inviter's side withdraws the invitation and removes the handshake, while the invitee's
    // side below only stops following it.
    if (!self._senderCompetitiveInvitePath.empty()) self.ResetSender();
    if (!self._receiverCompetitiveInvitePath.empty()) {
        self.StopListening();
        self._receiverCompetitiveInvitePath.clear();
    }
    MatchInHand::Instance()->InvitedFriendInfo.reset();
    AcceptedInvite.reset();
}

// Follows one handshake at a time, replacing any earlier listener. The side is stored with the
// callback because the sender's path may be cleared before a late value arrives, and a test made
// then would treat the inviter as the invitee.
void GameInvites::Listen(const std::string& competitivePath) {
    StopListening();
    _handshakeListener = std::make_unique<Object>();
    // Which side this device is on is fixed when it starts to listen.
    const bool asInviter = competitivePath == _senderCompetitiveInvitePath;
    Database::GetDataFromLocation<GameInvitation>(
        HandshakePath(competitivePath), Guard([this, asInviter](std::shared_ptr<GameInvitation> value) {
            if (!value) return;
            asInviter ? OnInviterRead(*value) : OnInviteeRead(*value);
        }),
        {}, _handshakeListener->Life());
}

void GameInvites::StopListening() {
    _handshakeListener.reset();
}

void GameInvites::OnCompetitiveInviteValueChanged(const GameInvitation& value) {
    // The side is taken from the present state: while this device has a challenge of its own open,
    // the value is read as the inviter's.
    _senderCompetitiveInvitePath.empty() ? OnInviteeRead(value) : OnInviterRead(value);
}

// Ends the inviter's side completely. The members are cleared last because the withdrawal and the
// removal still need them, and listening stops before the removal so this device does not react to
// its own deletion. The unanswered callback is dropped without being called; callers report the
// outcome through their own events.
void GameInvites::ResetSender() {
    if (!_invitedUserId.empty()) PelvarCloudMethods::WithdrawInvitation(_invitedUserId, std::nullopt);
    StopListening();
    if (!_senderCompetitiveInvitePath.empty())
        Database::RemoveDataFromLocation(HandshakePath(_senderCompetitiveInvitePath));
    _timeOut.Stop();
    _senderCompetitiveInvitePath.clear();
    _invitedUserId.clear();
    _isWaitingForPlayers = false;
    _onSenderFailed = {};
}

void GameInvites::OnInviterRead(const GameInvitation& value) {
    if (_senderCompetitiveInvitePath.empty()) return;
    // Any answer stops the clock; otherwise TimeOut would cancel a challenge the friend has
    // already accepted.
    if (value.Status != InvitationStatus::Pending) _timeOut.Stop();
    switch (value.Status) {
        case InvitationStatus::Accepted: {
            const std::string path = HandshakePath(_senderCompetitiveInvitePath) + "/Status";
            // The event waits for this write, so the friend has been told to wait before the
            // inviter goes on to its room. The value handed on still carries the status Accepted.
            Database::SetValue(path, static_cast<int>(InvitationStatus::Wait),
                               Guard([value] { CompetitiveInviteAccepted(value); }),
                               // Left open, the challenge would refuse every later one.
                               Guard([this] {
                                   ResetSender();
                                   CompetitiveInviteRejected(InvitationFailCause::Faulted);
                               }));
            break;
        }
        case InvitationStatus::Rejected:
            // Reset comes before the event, so a handler can send a new challenge at once without
            // being refused.
            ResetSender();
            CompetitiveInviteRejected(InvitationFailCause::Rejected);
            break;
        // The invitee has the room name, so the record has served its purpose and is removed
        // without an event.
        case InvitationStatus::Joined: ResetSender(); break;
        case InvitationStatus::Faulted:
            ResetSender();
            CompetitiveInviteRejected(InvitationFailCause::Faulted);
            break;
        // Wait and ReadyToJoin are this side's own writes coming back, and need no reaction.
        default: break;
    }
}

void GameInvites::OnInviteeRead(const GameInvitation& value) {
    if (_receiverCompetitiveInvitePath.empty()) return;
    switch (value.Status) {
        case InvitationStatus::Wait: WaitForGameToStart(); break;
        case InvitationStatus::ReadyToJoin: {
            const std::string path = HandshakePath(_receiverCompetitiveInvitePath) + "/Status";
            // Runs before either event, so handlers find the path empty and another challenge can
            // be accepted.
            const auto done = [this] {
                StopListening();
                _receiverCompetitiveInvitePath.clear();
            };
            // The value is captured by copy, as the reference passed in may not outlive this call
            // while the write is pending.
            Database::SetValue(path, static_cast<int>(InvitationStatus::Joined), Guard([done, value] {
                                   done();
                                   ReadyToJoinGame(value.RoomName);
                               }),
                               Guard([done] {
                                   done();
                                   FailedToJoinCompetitive(InvitationFailCause::Faulted);
                               }));
            break;
        }
        // Written by the inviter's TimeOut. The friend's details are cleared too, so the match in
        // hand no longer refers to this challenge.
        case InvitationStatus::Canceled:
            StopListening();
            _receiverCompetitiveInvitePath.clear();
            MatchInHand::Instance()->InvitedFriendInfo.reset();
            FailedToJoinCompetitive(InvitationFailCause::Canceled);
            break;
        default: break;
    }
}

Step GameInvites::_TimeOut() {
    co_await RealSeconds(BasicInviteTimeout);
    TimeOut();
}

// Writes Canceled so that an invitee who accepted late learns of it, and finishes the same way
// whether or not the write succeeds. New challenges stay refused until then, because the path is
// still set.
void GameInvites::TimeOut() {
    _isWaitingForPlayers = false;
    const VoidCallback finish = Guard([this] {
        // The invitation stays in the friend's inbox; only the listening ends.
        StopListening();
        _senderCompetitiveInvitePath.clear();
        _invitedUserId.clear();
        // The callback is moved out before it runs, so it runs once, and the path is already clear
        // if it sends another challenge.
        Call(std::exchange(_onSenderFailed, {}));
    });
    Database::SetValue(HandshakePath(_senderCompetitiveInvitePath) + "/Status",
                       static_cast<int>(InvitationStatus::Canceled), finish, finish);
}

}  // namespace Pelvar
