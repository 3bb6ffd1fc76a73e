#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"

/// The payloads of `Channel::Voice`. A payload that starts with `AudioMark` is one packet of speech; any
/// other is a JSON record: a request from the client, its answer, or an event from the server.
namespace protocol {

constexpr char AudioMark = 'a';
/// The longest packet of speech, as the codec bounds it.
constexpr std::size_t MostVoicePacketBytes = 1275;
/// The players that one channel holds.
constexpr std::size_t MostVoiceMembers = 8;

namespace voice_kind {
/// Asks for a login token for the signed-in user.
constexpr std::string_view LoginToken = "LoginToken";
constexpr std::string_view Login = "Login";
constexpr std::string_view Logout = "Logout";
/// Asks for the token of `Channel`, which only a member of the room of that name gets.
constexpr std::string_view JoinToken = "JoinToken";
constexpr std::string_view Join = "Join";
constexpr std::string_view LeaveAll = "LeaveAll";
/// Events: a participant came into or left the channel.
constexpr std::string_view Added = "Added";
constexpr std::string_view Removed = "Removed";
}  // namespace voice_kind

/// From the client; answered with a `VoiceAnswer`.
struct VoiceRequest {
    std::string Kind;
    std::string Channel;
    std::string Token;

    JSON_FIELDS(Kind, Channel, Token)
};

struct VoiceAnswer {
    /// Empty when it succeeded.
    std::string Error;
    std::string Token;
    /// A login's answer names the user that the device speaks as.
    std::string UserId;

    JSON_FIELDS(Error, Token, UserId)
};

/// From the server, once for each participant already there when the client joins, and then for each change.
struct VoiceEvent {
    std::string Kind;
    std::string Channel;
    std::string UserId;

    JSON_FIELDS(Kind, Channel, UserId)
};

/// A packet of speech: from the client, the mark and the packet; from the server, the mark, the speaker's
/// user id, a line feed and the packet.
std::string EncodeSpokenPacket(std::string_view speaker, std::string_view packet);
struct SpokenPacket {
    std::string_view Speaker;
    std::string_view Packet;
};
std::optional<SpokenPacket> DecodeSpokenPacket(std::string_view payload);

}  // namespace protocol
