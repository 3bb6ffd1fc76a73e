#include "server/functions/Throttles.h"

#include "protocol/Refusals.h"
#include "server/Refusal.h"

namespace server {

void Throttles::Take(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
                     const std::string& userId) const {
    if (!TryTake(store, function, rate, userId)) {
        throw Refusal(protocol::refusals::Throttled::TooManyTries,
                      "You did this too often. Try again in a little while.");
    }
}

void Throttles::TakeAfterRefusal(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
                                 const std::string& userId) const {
    store.Transact([&] { TryTake(store, function, rate, userId); });
}

bool Throttles::TryTake(Store& store, std::string_view function, ClientLimit::Rate Limits::* rate,
                        const std::string& userId) const {
    if (userId.empty()) return true;
    const ClientLimit::Rate& limit = _limits.*rate;
    // As `ClientLimit` counts: the moment of the whole burst moves on by one refill a call, from now at the
    // earliest, and a call that would move it more than the burst ahead of now is refused. One statement,
    // which every server's calls for the account take in turn.
    return store.Sql
        .Query(
            "INSERT INTO throttles (user, kind, full_at) VALUES (:user, :kind, :now + :refill) "
            "ON CONFLICT (user, kind) DO UPDATE SET full_at = "
            "CASE WHEN throttles.full_at > :now THEN throttles.full_at ELSE :now END + :refill "
            "WHERE throttles.full_at - :now <= :ahead RETURNING full_at",
            {{":user", userId},
             {":kind", std::string(function)},
             {":now", store.Now().value},
             {":refill", limit.RefillMs},
             {":ahead", (limit.Burst - 1) * limit.RefillMs}})
        .Step();
}

}  // namespace server
