/*
 * Turns away receivers who have no profile or are under an active ban.
 */
#include "server/functions/Call.h"

#include "server/accounts/Bans.h"

namespace server {

Player& Call::Receiver(const std::string& userId, int code) {
    // Comes before `Other`, so that a missing profile is refused with `code` and not 404.
    if (!CanReceive(Store, userId)) throw Refusal(code, "This player can be given nothing.");
    return Other(userId);
}

bool Call::CanReceive(server::Store& store, const std::string& userId) {
    return Player::Exists(store, userId) && !Bans(store).StatusOf(Bans::Kind::Player, userId).IsAnyActive;
}

}  // namespace server
