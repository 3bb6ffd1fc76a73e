#pragma once

#include <string>
#include <utility>
#include <vector>

#include "protocol/Push.h"

namespace server {

/// What the connected clients must hear of a transaction, once it has committed.
struct Effects {
    std::vector<std::string> ChangedPaths;
    std::vector<std::pair<std::string, protocol::PushMessage>> Pushes;
    std::vector<std::string> UsersWithRevokedKeys;
    /// Made by an operator's command, which may also have changed what no path shows, such as bans.
    bool ByOperator = false;
};

}  // namespace server
