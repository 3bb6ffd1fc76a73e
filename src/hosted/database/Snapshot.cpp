#include "hosted/database/Snapshot.h"

namespace hosted {

std::vector<Snapshot> Snapshot::Children() const {
    std::vector<Snapshot> children;
    for (const auto& [key, value] : base::json::Members(Value))
        children.push_back({std::string(key), *value});
    for (const base::Json* value : base::json::Elements(Value)) {
        children.push_back({std::to_string(children.size()), *value});
    }
    return children;
}

Snapshot Snapshot::Child(std::string_view key) const {
    for (Snapshot& child : Children()) {
        if (child.Key == key) return std::move(child);
    }
    return {std::string(key)};
}

}  // namespace hosted
