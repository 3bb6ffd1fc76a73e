#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "hosted/signin/ProviderSession.h"

/// The social network's login and profile requests. Answers come in a later frame.
namespace hosted::SocialNetwork {

inline constexpr ProviderSession Session{SignInProvider::SocialNetwork};

struct Response {
    std::string Error;
    bool Cancelled = false;
    /// An object, or null after an error.
    base::JsonValue Values;

    std::string RawResponse() const { return Values.IsNull() ? "" : Values.Dump(); }
};
using ResponseCallback = std::function<void(const Response&)>;

/// The answer lists those that were granted under "granted_permissions".
void LogInWithReadPermissions(std::vector<std::string> permissions, ResponseCallback onDone);
/// The answer has "name", "id" and "email". A test account has no "picture".
void FetchProfile(ResponseCallback onDone);

}  // namespace hosted::SocialNetwork
