#pragma once

/// The functions of a player's invitation inbox, each with its name under `FunctionsPath` and its form
/// fields. The game and the server both name them from here.
namespace protocol::functions {

/// Refused with `refusals::Invitations`.
namespace SendInvitation {
constexpr const char* Name = "SendInvitation";
/// The invitee.
constexpr const char* OtherId = "otherId";
/// A JSON record, whose sender's id, name, avatar and VIP time the server fills in.
constexpr const char* Invitation = "invitation";
/// The record's fields that the server fills in.
constexpr const char* SenderId = "SenderId";
constexpr const char* SenderName = "SenderName";
constexpr const char* AvatarUrl = "AvatarUrl";
constexpr const char* VIPUntil = "VIPUntil";
}  // namespace SendInvitation

/// Takes the caller's invitations out of the other's inbox.
namespace WithdrawInvitation {
constexpr const char* Name = "WithdrawInvitation";
constexpr const char* OtherId = "otherId";
/// Only the one of this id; left out for all of them.
constexpr const char* InvitationId = "invitationId";
}  // namespace WithdrawInvitation

}  // namespace protocol::functions
