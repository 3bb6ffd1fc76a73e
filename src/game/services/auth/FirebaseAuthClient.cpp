/*
 * Signs players in and out through the hosted authentication, links credentials to them, and turns
 * the answers into log lines, callbacks and the two player events. Init has to come first: it
 * subscribes to changes of user and takes over the present one. Most requests refuse to run before
 * that, whereas IsAuthenticated calls Init itself. `_currentUser` is the copy that
 * OnAuthStateChanged keeps in step with the service, and comparing the old with the new one
 * decides which event is raised.
 */
#include "game/services/auth/FirebaseAuthClient.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/Later.h"
#include "game/services/manager/OnlineManagerSettings.h"
#include "hosted/Backend.h"

namespace Pelvar {

namespace {

using UserResult = hosted::Result<hosted::User>;

// The level holds until Init sets it from the settings.
HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FirebaseAuthClient]:"};

hosted::Auth& Service() {
    return hosted::Backend::Instance().Auth;
}

// Fits a callback that takes no text to RequireInit, which passes one.
StringCallback WithoutText(VoidCallback onFailed) {
    return [onFailed](const std::string&) { Call(onFailed); };
}

/// Returns the logged text.
std::string LogFailure(std::string_view operation, const std::string& error) {
    auto text = fmt::format(":{} : Encountered an error: {}.", operation, error);
    DebugLogger.Log(text);
    return text;
}

/// Logs the answer to a sign-in, and runs `onSignedIn` or queues `onFailed`.
hosted::Callback<hosted::User> SignInHandler(std::string_view operation, Action onSignedIn,
                                             StringCallback onFailed) {
    // The handler keeps `operation` as a view until the answer arrives, so callers must pass text
    // that lives on, such as a literal.
    return [=](const UserResult& result) {
        if (!result) return CallLater(onFailed, LogFailure(operation, result.Error));
        DebugLogger.Log(fmt::format(":{} : User signed in successfully, userId={}, Display Name={}.",
                                    operation, result.Value.UserId, result.Value.DisplayName));
        onSignedIn();
    };
}

// Queues the event ahead of the caller's callback. SignInAnonymously queues the two the other way
// round.
Action Announce(VoidCallback onSuccess) {
    return [onSuccess] {
        RaiseLater(FirebaseAuthClient::OnPlayerSignedIn);
        CallLater(onSuccess);
    };
}

}  // namespace

FirebaseAuthClient& FirebaseAuthClient::Instance() {
    static FirebaseAuthClient instance;
    return instance;
}

std::string FirebaseAuthClient::ShortenDisplayName(std::string_view playerName) {
    constexpr int MaxLength = 15;
    if (base::Utf16Length(playerName) <= MaxLength) return std::string(playerName);
    const auto words = base::Split(playerName, ' ');
    // A first word of more than 15 units is cut here, and later words are then left out.
    auto name = base::Utf16Prefix(words.front(), MaxLength);
    for (std::size_t i = 1; i < words.size(); ++i) {
        // A word that doesn't fit is skipped, but later ones are still tried: "Maximilian
        // Alexander Lee" becomes "Maximilian Lee", since 10 + 9 is over 15 and 10 + 3 is not.
        if (base::Utf16Length(name) + base::Utf16Length(words[i]) <= MaxLength) name += " " + words[i];
    }
    // The sum above leaves out the joining space, so 10 units and a word of 5 make 16, which this
    // brings back to 15.
    return base::Utf16Prefix(name, MaxLength);
}

std::filesystem::path FirebaseAuthClient::LostSignIn() {
    return Service().LostSignIn();
}

void FirebaseAuthClient::Init() {
    // A second run would add the handler below again, and it is never removed.
    if (_isInitialized) return;
    DebugLogger.LoggingLevel = LoggingLevelFor(OnlineManagerSettings::Instance().EnableAuthDebugLogging);
    Service().UserChanged.Add(Lifetime::Forever(), [] { Instance().OnAuthStateChanged(); });
    // A user the service already has is taken over without raising OnPlayerSignedIn. Subscribing
    // first means that a change from here on reaches OnAuthStateChanged.
    _currentUser = Service().CurrentUser();
    _isInitialized = true;
}

bool FirebaseAuthClient::IsAuthenticated() {
    if (!_isInitialized) {
        DebugLogger.Log(":IsAuthenticated : AuthClient is not initialized... Calling Init().");
        Init();
    }
    // Asks the service rather than `_currentUser`, which follows only when the change is reported.
    return Service().CurrentUser() != nullptr;
}

void FirebaseAuthClient::OnAuthStateChanged() {
    const auto before = std::exchange(_currentUser, Service().CurrentUser());
    // Compares the objects, not the user ids, so a new object for the same player counts as a
    // sign-in.
    if (_currentUser == before) return;
    if (_currentUser) {
        DebugLogger.Log(fmt::format(" User signed In, userId={}.", _currentUser->UserId));
        RaiseLater(OnPlayerSignedIn);
    } else {
        // `before` can't be null here: the two differ, and the current one is null.
        DebugLogger.Log(fmt::format(" User signed out, userId={}.", before->UserId));
        RaiseLater(OnPlayerSignedOut);
    }
}

bool FirebaseAuthClient::RequireInit(std::string_view operation, StringCallback onFailed) const {
    if (_isInitialized) return true;
    const auto text = fmt::format(":{} : AuthClient is not initialized.", operation);
    DebugLogger.LogError(text);
    CallLater(onFailed, text);
    return false;
}

void FirebaseAuthClient::SignInAnonymously(VoidCallback onSuccess, StringCallback onFailed) {
    // RequireInit gets an empty callback because the failure is queued here, with a shorter text
    // than the logged one.
    if (!RequireInit("SignInAnonymously", {})) return CallLater(onFailed, "AuthClient is not initialized");
    Service().SignInAnonymously([onSuccess, onFailed](const UserResult& result) {
        if (!result) {
            LogFailure("SignInAnonymously", result.Error);
            return CallLater(onFailed, result.Error);
        }
        DebugLogger.Log(
            fmt::format(":SignInAnonymously : User signed in successfully, userId={}.", result.Value.UserId));
        CallLater(onSuccess);
        RaiseLater(OnPlayerSignedIn);
    });
}

void FirebaseAuthClient::CreateAccountWithEmailAndPassword(const std::string& email,
                                                           const std::string& password,
                                                           VoidCallback onSuccess, VoidCallback onFailed) {
    constexpr auto operation = "CreateAccountWithEmailAndPassword";
    if (!RequireInit(operation, WithoutText(onFailed))) return;
    Service().CreateEmailAccount(email, password, [onSuccess, onFailed](const hosted::Result<>& result) {
        if (!result) {
            LogFailure(operation, result.Error);
            // Runs within the service's answer instead of being queued; the reason for the failure
            // goes only to the log.
            return Call(onFailed);
        }
        DebugLogger.Log(":CreateAccountWithEmailAndPassword : The server has written to the address.");
        Call(onSuccess);
    });
}

void FirebaseAuthClient::SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                                    VoidCallback onSuccess, StringCallback onFailed) {
    constexpr auto operation = "SignInWithEmailAndPassword";
    if (!RequireInit(operation, onFailed)) return;
    Service().SignIn(hosted::Credential::FromEmail(email, password),
                     SignInHandler(operation, Announce(onSuccess), onFailed));
}

void FirebaseAuthClient::ResetEmailPassword(const std::string& email, VoidCallback onSuccess,
                                            VoidCallback onFailed) {
    if (!RequireInit("ResetEmailPassword", WithoutText(onFailed))) return;
    Service().SendPasswordReset(email, [onSuccess, onFailed](const hosted::Result<>& result) {
        if (!result) {
            LogFailure("ResetEmailPassword", result.Error);
            return Call(onFailed);
        }
        DebugLogger.Log(":ResetEmailPassword : Reset password email was sent successfully.");
        Call(onSuccess);
    });
}

void FirebaseAuthClient::SignInWithCredential(const hosted::Credential& credential,
                                              const std::string& playerName, VoidCallback onSuccess,
                                              StringCallback onFailed) {
    constexpr auto operation = "SignInWithCredential";
    if (!RequireInit(operation, onFailed)) return;
    // Runs after the sign-in has succeeded. The success callback waits for the answer about the
    // name, whichever way that turns out.
    const auto setName = [name = ShortenDisplayName(playerName), announce = Announce(onSuccess)] {
        // The sign-in stands even if the name can't be stored.
        Service().UpdateDisplayName(name, [announce](const UserResult& result) {
            if (result) DebugLogger.Log(":SignInWithCredential : Successfully updated user profile");
            announce();
        });
    };
    Service().SignIn(credential, SignInHandler(operation, setName, onFailed));
}

void FirebaseAuthClient::LinkWithCredential(const hosted::Credential& credential, VoidCallback onSuccess,
                                            BooleanCallback onFailed) {
    // Covers a missing Init as well, since `_currentUser` is null until then. The false tells the
    // caller that the credential was not found to belong to another account.
    if (!_currentUser) {
        DebugLogger.LogError(
            ":LinkWithCredential : Called without the user being authenticated or the client is not "
            "initialized.");
        return CallLater(onFailed, false);
    }
    Service().Link(credential, [onSuccess, onFailed](const UserResult& result) {
        if (!result) {
            LogFailure("LinkWithCredential", result.Error);
            // The flag hangs on this exact wording in the service's error; any other text gives
            // false.
            return Call(onFailed, result.Error.find("associated with a different user") != std::string::npos);
        }
        DebugLogger.Log(":LinkWithCredential : Completed successfully.");
        Call(onSuccess);
    });
}

void FirebaseAuthClient::LinkEmailAndPassword(const std::string& email, const std::string& password,
                                              VoidCallback onSuccess, BooleanCallback onFailed) {
    // Needs a signed-in user, like any other link.
    LinkWithCredential(hosted::Credential::FromEmail(email, password), onSuccess, onFailed);
}

void FirebaseAuthClient::GetPlayerToken(StringCallback onSuccess, VoidCallback onFailed) {
    if (!RequireInit("GetPlayerToken", WithoutText(onFailed))) return;
    Service().GetToken(false, [onSuccess, onFailed](const hosted::Result<std::string>& token) {
        if (!token) {
            LogFailure("GetPlayerToken", token.Error);
            return Call(onFailed);
        }
        // The token itself stays out of the log. It isn't kept here either, so each call asks the
        // service for it.
        DebugLogger.Log(":GetPlayerToken : Token fetched successfully");
        Call(onSuccess, token.Value);
    });
}

void FirebaseAuthClient::SignOut() {
    if (!RequireInit("SignOut", {})) return;
    // The player's reads end with him, before the server would refuse them for nobody.
    if (Service().CurrentUser()) FirebaseDatabaseClient::StopPlayersSubscriptions();
    // OnPlayerSignedOut is not raised here; it follows from OnAuthStateChanged when the service
    // reports the change.
    Service().SignOut();
}

}  // namespace Pelvar
