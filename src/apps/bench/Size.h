#pragma once

#include <algorithm>

namespace bench {

/// Set by `--quick`, with which the test run has each benchmark run once at a tenth of its size, to show that
/// it finishes; its figures then mean nothing.
inline bool IsQuick = false;

/// A count or a duration, a tenth of it with `--quick`.
template <class T>
T Sized(T full) {
    return IsQuick ? std::max(full / 10, T(1)) : full;
}

}  // namespace bench
