#pragma once

#include <string_view>
#include <vector>

#include "protocol/functions/Token.h"
#include "server/functions/Call.h"
#include "server/functions/Throttles.h"
#include "server/net/Http.h"

namespace server {

/// What the game calls under `protocol::FunctionsPath`. A call is one transaction: on disk before it is
/// answered, and without effect if the handler throws.
///
/// The game takes 400 and above for a transport failure, and may retry. So a handler refuses what a player
/// can run into with a status below 300, whose meaning is the function's own.
struct Function {
    enum class Access {
        /// A valid token of a user who is not banned.
        Player,
        /// A valid token.
        Account,
        Anyone
    };

    std::string_view Name;
    HttpResponse (*Handler)(Call&);
    Access Callers = Access::Player;
    /// The form field of the token. The friend functions name it `FriendsToken`.
    std::string_view TokenField = protocol::functions::Token;
    /// How often one account may call it, for a function that reaches other players.
    ClientLimit::Rate Limits::* PerAccount = nullptr;

    static HttpResponse Run(Store& store, Sittings& sittings, const Throttles& throttles,
                            std::string_view name, const HttpRequest& request);
    /// The token in the call's form, unchecked; empty if it has none.
    static std::string TokenOf(std::string_view name, const HttpRequest& request);
};

// Each is defined in the file of its name.
std::vector<Function> MatchFunctions();
std::vector<Function> RewardFunctions();
std::vector<Function> StoreFunctions();
std::vector<Function> PaymentFunctions();
std::vector<Function> SocialFunctions();
std::vector<Function> FriendFunctions();
std::vector<Function> AccountFunctions();
std::vector<Function> GiftFunctions();
std::vector<Function> ChatFunctions();
std::vector<Function> TournamentFunctions();
std::vector<Function> InvitationFunctions();

}  // namespace server
