#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

namespace hosted {

/// A node's value at one moment.
struct Snapshot {
    /// The last key of the node's path.
    std::string Key;
    base::JsonValue Value;

    bool Exists() const { return !Value.IsNull(); }
    /// The value as JSON text; empty for a missing node.
    std::string RawJson() const { return Exists() ? Value.Dump() : std::string(); }
    /// In the order of the query.
    std::vector<Snapshot> Children() const;
    Snapshot Child(std::string_view key) const;

    /// Nothing for a missing node or a value of another kind.
    template <class T>
    std::optional<T> As() const {
        return base::FromJsonValue<T>(*Value);
    }
};

}  // namespace hosted
