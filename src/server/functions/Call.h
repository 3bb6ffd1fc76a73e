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
    /// `hasProfile`: the caller had a profile when the call began, as read with his token.
    Call(server::Store& store, server::Sittings& sittings, const server::Form& form, std::string userId,
         bool hasProfile = false)
        : Store(store), Sittings(sittings), Form(form), UserId(std::move(userId)), _hasProfile(hasProfile) {}

    server::Store& Store;
    /// Not part of the transaction: what is done to it stays done if the call is rolled back.
    server::Sittings& Sittings;
    const server::Form& Form;
    /// Whom the token names. Empty in a function that takes no token.
    const std::string UserId;

    /// Both answer 404 for a user without a profile.
    Player& Me() {
        // A profile made during the call is looked for; one that was there when it began is not again.
        if (_hasProfile) return _players.try_emplace(UserId, Store, UserId, Player::Known).first->second;
        return Other(UserId);
    }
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
    bool _hasProfile;
    std::map<std::string, Player> _players;
};

}  // namespace server
