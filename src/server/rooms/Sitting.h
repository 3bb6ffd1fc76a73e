#pragma once

#include <optional>
#include <string>

namespace server {

/// What the rooms tell the store's side when a user sits down in a room or gets up, so that a function can
/// ask whether a match was played.
struct Sitting {
    std::string UserId;
    /// Unique for as long as the server runs, unlike a name, which a later room may take.
    std::string RoomId;
    /// The room's limit of members, or that of its game in a room that sets none.
    int Seats = 0;
    /// As the room's creator announced it, if he did, in the public numbering (`protocol::RoomGameType`)
    /// whatever the room's own.
    std::optional<int> GameType;
    bool HasLeft = false;
};

}  // namespace server
