#pragma once

#include <map>
#include <string>

#include "server/functions/Sittings.h"
#include "server/net/Form.h"
#include "server/players/Player.h"

namespace server {

/// One call of a function, inside its transaction. The players that it looks up are saved when it ends.
class Call {
public:
    Call(server::Store& store, server::Sittings& sittings, const server::Form& form, std::string userId)
        : Store(store), Sittings(sittings), Form(form), UserId(std::move(userId)) {}

    server::Store& Store;
    /// Not part of the transaction: what is done to it stays done if the call is rolled back.
    server::Sittings& Sittings;
    const server::Form& Form;
    /// Whom the token names. Empty in a function that takes no token.
    const std::string UserId;

    /// Both answer 404 for a user without a profile.
    Player& Me() { return Other(UserId); }
    Player& Other(const std::string& userId) {
        return _players.try_emplace(userId, Store, userId).first->second;
    }
    /// Another player who is to be given something. Refused with `code`, before anything is spent, when he
    /// has no profile (or never had one) or is banned, since nothing would reach him.
    Player& Receiver(const std::string& userId, int code);
    /// Whether the player has a profile and is not banned, so that what is given to him reaches him.
    static bool CanReceive(server::Store& store, const std::string& userId);

    void SavePlayers() {
        for (auto& [userId, player] : _players) player.Save();
    }

private:
    std::map<std::string, Player> _players;
};

}  // namespace server
