#pragma once

#include <algorithm>

namespace Pelvar {

/// The first record whose `field` equals `value`, or nothing.
auto* FindBy(auto& records, auto field, const auto& value) {
    const auto found = std::ranges::find(records, value, field);
    return found == records.end() ? nullptr : &*found;
}

}  // namespace Pelvar
