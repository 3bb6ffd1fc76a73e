#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bench {

/// The value that `percent` of the values are at most.
inline double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) throw std::runtime_error("Not so: something was measured");
    std::ranges::sort(values);
    return values.at(values.size() * static_cast<std::size_t>(percent) / 100);
}

}  // namespace bench
