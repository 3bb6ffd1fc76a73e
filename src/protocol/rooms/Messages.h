#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/rooms/Room.h"

/// The payloads of `Channel::Rooms`. Events arrive as frames of their own, except the one that answers
/// `Connect`.
namespace protocol {

/// What a client asks of the room service. Each names the event that answers it, if any.
namespace room_request {

/// `Connected` or `Disconnected`.
struct Connect {
    std::string AppVersion;
    std::string UserId;
    std::string NickName;
};
/// Leaves the room and the lobby. The socket stays open for the other services.
struct Disconnect {};
/// `JoinedLobby`, then `RoomList`s. The default lobby has no name.
struct JoinLobby {
    std::string Name;
};
/// `JoinedRoom` or `JoinFailed`, as are the next two.
struct CreateRoom {
    RoomOptions Options;
    RoomProperties PlayerProperties;
};
struct JoinRoom {
    std::string Name;
    RoomProperties PlayerProperties;
    /// For a room with a code: the code, or the room's grant.
    std::string Code;
};
struct JoinRandomRoom {
    RoomProperties Expected;
    int MaxPlayers = 0;
    RoomProperties PlayerProperties;
};
/// `LeftRoom`.
struct LeaveRoom {};
/// The sender has applied it already, and is not told again.
struct ChangeRoom {
    RoomProperties Properties;
    std::optional<bool> IsVisible;
    std::optional<bool> IsOpen;
};
/// The sender has applied it already, and is not told again.
struct ChangePlayer {
    RoomProperties Properties;
};
/// Only from the master. Everyone gets `MasterChanged`.
struct SetMaster {
    int Actor = 0;
};
/// Only from the master.
struct Kick {
    int Actor = 0;
};
/// Comes back to the sender only with a target that goes via the server.
struct Call {
    std::string View;
    std::string Method;
    RoomValues Arguments;
    CallTarget Target = CallTarget::All;
};
/// To the others, and buffered. Only the master makes objects for the room.
struct Instantiate {
    std::string View;
    std::string Template;
    RoomValues Data;
    bool OwnedByRoom = false;
};
/// To the others.
struct Stream {
    std::string View;
    RoomValues Values;
};

}  // namespace room_request

/// What the room service tells a client. Every `Sender` is an actor number that the service has stamped.
namespace room_event {

struct Connected {};
struct Disconnected {
    DisconnectCause Cause = DisconnectCause::ConnectionLost;
};
struct JoinedLobby {};
struct RoomList {
    std::vector<RoomInfo> Changed;
};
/// The buffered objects and calls follow.
struct JoinedRoom {
    Room State;
    int LocalActor = 1;
};
struct JoinFailed {
    RoomError Code = RoomError::Refused;
    std::string Message;
    /// With `RoomError::Elsewhere`: the server to connect to, and the room to join there by name.
    std::string Server;
    std::string Room;
};
struct LeftRoom {};
struct PlayerEntered {
    RoomPlayer Player;
};
struct PlayerLeft {
    int Actor = 0;
    /// The master from now on.
    int MasterActor = 0;
};
struct MasterChanged {
    int Actor = 0;
};
struct RoomChanged {
    int Sender = 0;
    room_request::ChangeRoom Change;
};
struct PlayerChanged {
    int Sender = 0;
    RoomProperties Properties;
};
struct Called {
    int Sender = 0;
    room_request::Call Call;
    bool Replayed = false;
};
struct Instantiated {
    int Sender = 0;
    room_request::Instantiate Object;
    bool Replayed = false;
};
struct Streamed {
    int Sender = 0;
    room_request::Stream Record;
};

}  // namespace room_event

using RoomRequest =
    std::variant<room_request::Connect, room_request::Disconnect, room_request::JoinLobby,
                 room_request::CreateRoom, room_request::JoinRoom, room_request::JoinRandomRoom,
                 room_request::LeaveRoom, room_request::ChangeRoom, room_request::ChangePlayer,
                 room_request::SetMaster, room_request::Kick, room_request::Call, room_request::Instantiate,
                 room_request::Stream>;

using RoomEvent = std::variant<room_event::Connected, room_event::Disconnected, room_event::JoinedLobby,
                               room_event::RoomList, room_event::JoinedRoom, room_event::JoinFailed,
                               room_event::LeftRoom, room_event::PlayerEntered, room_event::PlayerLeft,
                               room_event::MasterChanged, room_event::RoomChanged, room_event::PlayerChanged,
                               room_event::Called, room_event::Instantiated, room_event::Streamed>;

/// The longest request that the server takes.
constexpr std::size_t MaxRoomRequestBytes = 8 * 1024;

// A compact binary form, since a shot is streamed thirty times a second. Decoding gives nothing unless the
// bytes are exactly one well-formed message.

std::string Encode(const RoomRequest& request);
std::string Encode(const RoomEvent& event);
std::optional<RoomRequest> DecodeRoomRequest(std::string_view bytes);
std::optional<RoomEvent> DecodeRoomEvent(std::string_view bytes);

}  // namespace protocol
