#pragma once

#include <string>
#include <string_view>

#include "server/Limits.h"
#include "server/store/Store.h"

namespace server {

/// How often each account has called the functions that reach other players, each function counted apart.
/// Kept in the database, so that the limits hold however many servers the account's calls go to.
class Throttles {
public:
    explicit Throttles(const Limits& limits) : _limits(limits) {}

    /// Counts a call of the function with that limit, in the store's transaction, or refuses it with
    /// `Throttled::TooManyTries`.
    void Take(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
              const std::string& userId) const;
    /// Counts again a call whose transaction a refusal undid, in a transaction of its own, so that refused
    /// calls count too. It refuses nothing.
    void TakeAfterRefusal(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
                          const std::string& userId) const;

private:
    /// Whether the call was counted.
    bool TryTake(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
                 const std::string& userId) const;

    const Limits& _limits;
};

}  // namespace server
