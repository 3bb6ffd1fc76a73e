#include "protocol/Frame.h"

#include <fmt/format.h>

#include <charconv>

namespace protocol {

std::string Frame::Encode() const {
    return fmt::format("{}{} {}", char(Service), Request, Payload);
}

std::optional<Frame> Frame::Decode(std::string_view message) {
    if (message.empty()) return std::nullopt;
    Frame frame{Channel(message.front())};
    const char* end = message.data() + message.size();
    const auto [rest, error] = std::from_chars(message.data() + 1, end, frame.Request);
    if (error != std::errc() || rest == end || *rest != ' ') return std::nullopt;
    frame.Payload = {rest + 1, end};
    return frame;
}

}  // namespace protocol
