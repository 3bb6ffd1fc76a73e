#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

constexpr std::string_view SocketPath = "/socket";
/// The longest frame that a client may send.
constexpr std::size_t MaxClientFrameBytes = 64 * 1024;

/// The services that share a client's one WebSocket. Each defines its own payloads.
enum class Channel : char { Session = 's', Database = 'd', Push = 'p', Rooms = 'r', Voice = 'v' };

/// One WebSocket message: the channel's letter, the request number, a blank and the payload.
struct Frame {
    Channel Service = Channel::Session;
    /// An answer repeats the number of its request. 0 marks a message that expects no answer, and is none.
    std::uint64_t Request = 0;
    std::string_view Payload;

    std::string Encode() const;
    /// The payload points into `message`.
    static std::optional<Frame> Decode(std::string_view message);
};

}  // namespace protocol
