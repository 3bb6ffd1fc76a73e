/*
 * Answers room requests within the process for a single player. Send matches the request type and
 * calls the receiver before it returns, so the caller must have its state ready beforehand. The
 * three ways into a room meet in Enter, which reports a new room with that player as its master.
 */
#include "hosted/rooms/OfflineTransport.h"

namespace hosted {
namespace {

constexpr int OnlyActor = 1;

}  // namespace

void OfflineTransport::Send(const RoomRequest& request) {
    if (std::holds_alternative<room_request::Connect>(request)) {
        _receive(room_event::Connected{});
    } else if (std::holds_alternative<room_request::JoinLobby>(request)) {
        _receive(room_event::JoinedLobby{});
    } else if (const auto* create = std::get_if<room_request::CreateRoom>(&request)) {
        Enter(create->Options);
    } else if (const auto* join = std::get_if<room_request::JoinRoom>(&request)) {
        // Just the name is taken from the request; the other options keep their defaults.
        Enter({.Name = join->Name});
    } else if (std::holds_alternative<room_request::JoinRandomRoom>(request)) {
        Enter({});
    } else if (const auto* call = std::get_if<room_request::Call>(&request)) {
        // Only the two targets that go by way of the server come back to the sender. Other calls,
        // and request types not named here, get no answer.
        if (call->Target == CallTarget::AllViaServer || call->Target == CallTarget::AllBufferedViaServer) {
            _receive(room_event::Called{OnlyActor, *call});
        }
    }
}

void OfflineTransport::Enter(const RoomOptions& options) const {
    // An empty name, as from a random join, becomes "offline room".
    Room room{.Name = options.Name.empty() ? "offline room" : options.Name,
              .MaxPlayers = options.MaxPlayers,
              .IsVisible = options.IsVisible,
              .IsOpen = options.IsOpen,
              .Properties = options.Properties,
              .MasterActor = OnlyActor};
    _receive(room_event::JoinedRoom{std::move(room), OnlyActor});
}

}  // namespace hosted
