#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "server/Limits.h"

namespace server {

/// How often each account has called the functions that reach other players, each function counted apart.
/// It outlives their transactions, so a refused or rolled-back call counts too. From any thread: the calls of
/// a server on PostgreSQL run on several.
class Throttles {
public:
    explicit Throttles(const Limits& limits) : _limits(limits) {}

    /// Counts a call of the function with that limit, or refuses it with `Throttled::TooManyTries`.
    void Take(std::string_view function, ClientLimit::Rate Limits::* rate, const std::string& userId,
              Pelvar::JDateTime now);

private:
    const Limits& _limits;
    /// The calls of a pool of connections take it from their own threads.
    std::mutex _mutex;
    std::map<std::string_view, ClientLimit, std::less<>> _byFunction;
};

}  // namespace server
