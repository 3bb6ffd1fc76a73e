#pragma once

#include <string>
#include <string_view>

namespace hosted {

/// Where a remote call or a streamed record came from. The server stamps it, so a peer cannot forge it.
struct CallInfo {
    std::string Method;
    /// The sender's actor number.
    int Sender = 0;
    bool FromSelf = false;
    /// The sender is the master, or was until a moment ago.
    bool FromMaster = false;
    /// Sent before this device joined, and replayed from the room's buffer.
    bool Replayed = false;

    /// Returns `condition`; when it is false, logs that the call was dropped and why.
    /// `if (!call.Require(index >= 0 && index < 4, "no such pocket")) return;`
    bool Require(bool condition, std::string_view problem) const;
};

/// A sender check for `NetworkView::On`.
inline bool SentByMaster(const CallInfo& call) {
    return call.FromMaster;
}

}  // namespace hosted
