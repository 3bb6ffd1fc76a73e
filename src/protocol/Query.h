#pragma once

#include <optional>
#include <string>

#include "base/Json.h"

namespace protocol {

/// Which children of a node to read. Ties, and the default order, go by priority and then by key.
struct Query {
    /// Orders by the value of this key within each child: absent, false, true, numbers, texts.
    std::optional<std::string> OrderByChild;
    std::optional<int> LimitToFirst;
    std::optional<int> LimitToLast;

    bool IsPlain() const { return !OrderByChild && !LimitToFirst && !LimitToLast; }

    JSON_FIELDS(OrderByChild, LimitToFirst, LimitToLast)
};

}  // namespace protocol
