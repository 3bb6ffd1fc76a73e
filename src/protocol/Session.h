#pragma once

#include <string_view>

/// The payloads of `Channel::Session`. Any other request is answered at once with nothing, which tells the
/// client that it has received everything sent before.
namespace protocol {

/// Followed by the device's key, or by nothing after signing out.
constexpr std::string_view IdentifyPrefix = "identify ";
/// The answer to a key that names nobody.
constexpr std::string_view UnknownKey = "unknown";

}  // namespace protocol
