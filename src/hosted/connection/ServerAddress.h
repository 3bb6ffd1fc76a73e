#pragma once

#include <optional>
#include <string>

namespace hosted {

/// The parts of an http or https address.
struct ServerAddress {
    bool Secure = false;
    /// An IPv6 address keeps its brackets.
    std::string Host;
    std::string Port;
    /// Without a closing slash.
    std::string Path;

    static std::optional<ServerAddress> Parse(const std::string& url);

    std::string HostWithoutBrackets() const;
    bool IsLoopback() const;
    /// Secrets may travel to it: it is encrypted, or never leaves this machine.
    bool IsPrivate() const { return Secure || IsLoopback(); }
};

}  // namespace hosted
