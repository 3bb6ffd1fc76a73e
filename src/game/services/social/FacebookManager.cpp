/*
 * Logs the player in to the social network and keeps the profile in static fields. `Login` sends
 * the request, `HandleLoginResult` checks the permissions, `FetchInfo` asks for the profile and
 * `HandleFetchInfo` stores it and raises the success event. Every error on the way ends in `Fail`.
 * `isFetchingInfo` is set by `Login` and spans the whole chain, until either end resets it.
 */
#include "game/services/social/FacebookManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Utf8.h"
#include "engine/core/Random.h"
#include "engine/gui/Layout.h"
#include "game/foundation/HvDebugLogger.h"
#include "hosted/analytics/AppEvents.h"

namespace Pelvar {

REGISTER_COMPONENT(FacebookManager);

namespace {

using hosted::SocialNetwork::Response;
using Names = std::vector<std::string>;

constexpr HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FacebookManager]:"};

// Prefers the error text, then the raw response. A cancelled login with neither gives just
// "HandleError: ", since "Empty Response" is kept for answers that were not cancelled.
std::string HandleError(const Response& result) {
    auto detail = result.Error.empty() ? result.RawResponse() : result.Error;
    if (detail.empty() && !result.Cancelled) detail = "Empty Response";
    DebugLogger.Log("HandleError: " + detail);
    return "HandleError: " + detail;
}

// The first key present decides, even if its value can't be read: the later keys are then not
// tried and the result is empty. A text such as "email,public_profile" is split at the commas, and
// a JSON list is taken without its empty entries.
Names GrantedPermissions(const base::JsonValue& values) {
    for (const std::string key : {"granted_permissions", "permissions", "grantedScopes"}) {
        const auto* value = base::json::Find(values, key);
        if (!value) continue;
        if (const auto text = base::json::AsString(*value)) return base::Split(*text, ',');
        if (auto list = base::FromJsonValue<Names>(*value)) {
            std::erase(*list, "");
            return *list;
        }
        DebugLogger.Log("HandleLoginResult: Failed to cast " + key + "!");
        DebugLogger.Log("HandleLoginResult: " + base::json::Dump(*value));
        return {};
    }
    DebugLogger.Log("HandleLoginResult: Could not find any of the permissions");
    return {};
}

std::ptrdiff_t IndexOf(const Names& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : found - names.begin();
}

}  // namespace

void FacebookManager::Awake() {
    InstancerPersistant::Awake();
    // A component that is not the kept instance must stop here, or it would start a second login.
    if (!IsInstance()) return;
    hosted::AppEvents::Activate();
    // An account left from an earlier session still goes through `Login`, because the profile
    // fields are filled only at the end of that chain.
    if (LoginStatus()) {
        DebugLogger.Log("OnInitComplete: Trying to login FB from Init");
        Login();
    }
}

void FacebookManager::Login() {
    DebugLogger.Log("Login: Trying to login");
    isFetchingInfo = true;
    hosted::SocialNetwork::LogInWithReadPermissions(
        {"public_profile", "email"}, Guard([this](const Response& result) { HandleLoginResult(result); }));
}

bool FacebookManager::LoginStatus() {
    return hosted::SocialNetwork::Session.Account().has_value();
}

void FacebookManager::Logout() {
    hosted::SocialNetwork::Session.SignOut();
    FacebookId.clear();
    FacebookInfo.clear();
}

void FacebookManager::HandleLoginResult(const Response& result) {
    DebugLogger.Log(fmt::format("HandleLoginResult: Error={}, Cancelled={}", result.Error, result.Cancelled));
    if (!result.Error.empty() || result.Cancelled) {
        DebugLogger.Log("HandleLoginResult: Facebook Login Error");
        return Fail(HandleError(result));
    }
    const auto granted = GrantedPermissions(result.Values);
    const auto email = IndexOf(granted, "email");
    const auto profile = IndexOf(granted, "public_profile");
    if (email >= 0 && profile >= 0) return FetchInfo();
    // So that the next login asks again.
    hosted::SocialNetwork::Session.SignOut();
    // With only "public_profile" granted this reads "indexOfEmail = -1, indexOfPublicProfile = 0",
    // so -1 marks what was refused.
    Fail(fmt::format("indexOfEmail = {}, indexOfPublicProfile = {}", email, profile));
}

void FacebookManager::FetchInfo() {
    hosted::SocialNetwork::FetchProfile(Guard([this](const Response& result) { HandleFetchInfo(result); }));
}

void FacebookManager::HandleFetchInfo(const Response& result) {
    using base::json::Member;
    DebugLogger.Log("HandleFetchInfo: Fetched Info");
    if (!result.Error.empty() || result.Cancelled || result.Values.IsNull()) return Fail(HandleError(result));

    facebookName = result.Values.Get<std::string>("name");
    FacebookId = result.Values.Get<std::string>("id");
    // The address lies at picture, data, url. Without a text there, the profile gets an empty
    // `imageUrl` and is still accepted.
    const auto picture =
        base::json::AsString(Member(Member(Member(result.Values, "picture"), "data"), "url"));
    FacebookProfileInfo = {facebookName, FacebookId, picture.value_or(""),
                           result.Values.Get<std::string>("email")};
    // Only the profile record turns into a guest; `facebookName` and `FacebookId` keep what the
    // answer held. The JSON is made afterwards, so it has the guest's name and id.
    if (facebookName.empty()) {
        FacebookProfileInfo.name = "Guest" + std::to_string(Random::Range(0, 100'000));
        FacebookProfileInfo.id = std::to_string(Random::Range(0, 100'000));
    }
    FacebookInfo = base::ToJson(FacebookProfileInfo);

    // Handlers run while `isFetchingInfo` is still true, and after the fields above are filled.
    // `Fail` does it the other way round and resets the flag before its event, so a handler there
    // may call `Login` again without losing the flag.
    successfulLoginDelegate();
    successfulLoginDelegate.Clear();
    isFetchingInfo = false;
}

void FacebookManager::Fail(const std::string& error) {
    isFetchingInfo = false;
    FailedLoginDelegate(error);
}

}  // namespace Pelvar
