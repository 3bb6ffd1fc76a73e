#include "server/functions/Call.h"

#include "server/accounts/Bans.h"

namespace server {

Player& Call::Receiver(const std::string& userId, int code) {
    if (!Player::Exists(Store, userId) || Bans(Store).StatusOf(Bans::Kind::Player, userId).IsAnyActive)
        throw Refusal(code, "This player can be given nothing.");
    return Other(userId);
}

}  // namespace server
