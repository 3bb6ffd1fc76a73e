/*
 * Turns the state of the shared `Session` into responses with the social network's field names.
 * Logging in may open the consent sheet; fetching a profile only reads the stored account.
 */
#include "hosted/signin/SocialNetwork.h"

#include "engine/core/Dispatcher.h"

namespace hosted::SocialNetwork {

void LogInWithReadPermissions(std::vector<std::string> permissions, ResponseCallback onDone) {
    Session.SignIn([permissions, onDone](ProviderSession::Outcome outcome) mutable {
        Response response;
        if (const auto account = Session.Account()) {
            // Email is not reported as granted if the player chose not to share it, whatever was
            // asked for.
            if (account->Email.empty()) std::erase(permissions, "email");
            response.Values.Set("granted_permissions", permissions);
        } else if (outcome == ProviderSession::Outcome::Cancelled) {
            response.Cancelled = true;
            response.Values.Set("cancelled", true);
        } else {
            response.Error = "The login is not available";
        }
        engine::Call(onDone, response);
    });
}

void FetchProfile(ResponseCallback onDone) {
    Response response;
    if (const auto account = Session.Account()) {
        response.Values.Set("name", account->DisplayName)
            .Set("id", account->ProviderUserId)
            .Set("email", account->Email);
    } else {
        response.Error = "Nobody is logged in";
    }
    // The profile is read at the time of the call and only its delivery waits, so signing out in
    // between does not change the answer.
    engine::Dispatcher::Enqueue([onDone, response] { engine::Call(onDone, response); });
}

}  // namespace hosted::SocialNetwork
