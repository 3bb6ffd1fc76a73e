#pragma once

#include <functional>
#include <string>
#include <variant>

namespace hosted {

/// How a request ended: with a value, or with an error text.
template <class T = std::monostate>
struct Result {
    T Value{};
    /// Empty on success.
    std::string Error;

    explicit operator bool() const { return Error.empty(); }
};

/// May be empty. Runs once, on the main thread, in a later frame; never inside the call that took it.
template <class T = std::monostate>
using Callback = std::function<void(const Result<T>&)>;

}  // namespace hosted
