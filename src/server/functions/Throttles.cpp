#include "server/functions/Throttles.h"

#include "protocol/Refusals.h"

namespace server {

void Throttles::Take(std::string_view function, ClientLimit::Rate Limits::* rate, const std::string& userId,
                     Pelvar::JDateTime now) {
    const std::lock_guard lock(_mutex);
    auto found = _byFunction.find(function);
    if (found == _byFunction.end()) {
        found =
            _byFunction
                .try_emplace(function, _limits.*rate, "You did this too often. Try again in a little while.",
                             protocol::refusals::Throttled::TooManyTries)
                .first;
    }
    found->second.Take(userId, now);
}

}  // namespace server
