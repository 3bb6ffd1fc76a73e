/*
 * Keeps one user signed in, using form posts to the server. Requests that open a session go
 * through `StartSession`, and those that need the current device key go through `ContinueSession`;
 * both pass a good reply to `Keep`, which updates the user and token and saves the sign-in. The
 * user, device key and token are set and cleared together, and the connection is told of each new
 * key so that its socket speaks for the same user.
 */
#include "hosted/auth/Auth.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "protocol/Accounts.h"

namespace hosted {
namespace {

constexpr int Unauthorized = 401;
/// A token this close to its end is not handed out, so that it outlasts the request it is for.
constexpr auto TokenMargin = std::chrono::minutes(5);

protocol::FormFields FieldsOf(const Credential& credential) {
    return {{"provider", credential.ProviderId}, {"secret", credential.Secret}, {"email", credential.Email}};
}

// A successful result has a user id that is not empty; a reply that parses but lacks one is turned
// into an error.
Result<protocol::SignInReply> Read(const Result<HttpReply>& reply) {
    if (!reply) return {.Error = reply.Error};
    auto read = base::FromJson<protocol::SignInReply>(reply.Value.Body);
    if (!read || read->Account.UserId.empty()) return {.Error = "The server's answer cannot be read."};
    return {std::move(*read)};
}

}  // namespace

Auth::Auth(Connection& connection, Http& http)
    : _connection(connection), _http(http), _file(connection.Settings().StateFolder) {
    _connection.KeyRefused.Add(*this, [this](const std::string& key) {
        // The refusal arrives later through the dispatcher, so it may concern an earlier key and
        // must not sign out whoever has signed in since.
        if (key == _deviceKey) SignOut();
    });
    const auto saved = _file.Load();
    if (!saved) return;
    // No token is restored, so the first `GetToken` has to refresh the session.
    _user = std::make_shared<User>(saved->Account);
    _deviceKey = saved->DeviceKey;
    _connection.Identify(_deviceKey);
}

void Auth::SignInAnonymously(Callback<User> onDone) {
    // Only a guest is continued; a user with a real account is replaced by a guest session.
    if (!_user || !_user->IsAnonymous()) return StartSession("guest", {}, std::move(onDone));
    // A 401 makes `ContinueSession` sign out before this callback runs, so `_user` is null and a
    // new guest is started. After a network error `_user` is still set, and the error is passed
    // on.
    ContinueSession(protocol::RefreshAction, {}, [this, onDone](const Result<User>& result) {
        // Nobody is left signed in if the server no longer knows this guest.
        _user ? engine::Call(onDone, result) : StartSession("guest", {}, onDone);
    });
}

void Auth::SignIn(const Credential& credential, Callback<User> onDone) {
    StartSession("signin", FieldsOf(credential), std::move(onDone));
}

void Auth::CreateEmailAccount(const std::string& email, const std::string& password, Callback<> onDone) {
    Post("register", FieldsOf(Credential::FromEmail(email, password)),
         [onDone](const Result<HttpReply>& reply) { engine::Call(onDone, Result<>{.Error = reply.Error}); });
}

void Auth::SendPasswordReset(const std::string& email, Callback<> onDone) {
    Post("forgot", {{"email", email}},
         [onDone](const Result<HttpReply>& reply) { engine::Call(onDone, Result<>{.Error = reply.Error}); });
}

void Auth::Link(const Credential& credential, Callback<User> onDone) {
    ContinueSession("link", FieldsOf(credential), std::move(onDone));
}

void Auth::ConfirmEmail(const std::string& code, Callback<> onDone) {
    Post("confirm", {{"code", code}}, [this, onDone](const Result<HttpReply>& reply) {
        // `_user` is checked when the reply comes, not when the code was sent. With nobody signed
        // in, a confirmed code is already the whole result.
        if (!reply || !_user) return engine::Call(onDone, Result<>{.Error = reply.Error});
        ContinueSession("refresh", {}, [onDone](const Result<User>& user) {
            engine::Call(onDone, Result<>{.Error = user.Error});
        });
    });
}

void Auth::UpdateDisplayName(const std::string& name, Callback<User> onDone) {
    ContinueSession("rename", {{"name", name}}, std::move(onDone));
}

void Auth::SignOut() {
    if (!_user) return;
    // Sent before the key is cleared, since the server needs it. The reply is ignored, so signing
    // out also works without a network.
    Post("signout", {{"key", _deviceKey}}, nullptr);
    _user.reset();
    _deviceKey.clear();
    _token.clear();
    _file.Remove();
    _connection.Identify({});
    // Raised last, so that handlers already find nobody signed in.
    UserChanged();
}

void Auth::GetToken(bool forceRefresh, Callback<std::string> onDone) {
    if (!forceRefresh && !_token.empty() && std::chrono::system_clock::now() < _tokenExpiry) {
        // The token is copied now but delivered through the dispatcher, so the callback does not
        // run inside this call.
        return engine::Dispatcher::Enqueue(
            *this, [onDone, token = Result<std::string>{_token}] { engine::Call(onDone, token); });
    }
    ContinueSession(protocol::RefreshAction, {}, [this, onDone](const Result<User>& result) {
        engine::Call(onDone, Result<std::string>{result ? _token : "", result.Error});
    });
}

void Auth::StartSession(std::string_view action, const protocol::FormFields& fields, Callback<User> onDone) {
    Post(action, fields, [this, onDone](const Result<HttpReply>& reply) {
        const auto session = Read(reply);
        if (session) {
            // The same user signing in again keeps the same object, which holders of `CurrentUser`
            // see updated, and `UserChanged` is not raised.
            const bool changed = !_user || _user->UserId != session.Value.Account.UserId;
            if (changed) _user = std::make_shared<User>();
            // Set before `Keep`, which writes the key to the file together with the account.
            _deviceKey = session.Value.DeviceKey;
            _file.ForgetLost();
            Keep(session.Value);
            _connection.Identify(_deviceKey);
            if (changed) UserChanged();
        }
        engine::Call(onDone, Result<User>{session.Value.Account, session.Error});
    });
}

void Auth::ContinueSession(std::string_view action, protocol::FormFields fields, Callback<User> onDone) {
    if (!_user) {
        return engine::Dispatcher::Enqueue(
            *this, [onDone] { engine::Call(onDone, Result<User>{.Error = "Nobody is signed in."}); });
    }
    fields.emplace_back("key", _deviceKey);
    // The key is remembered with the request, to tell on the reply whether the session is still
    // the one that asked.
    Post(action, fields, [this, onDone, key = _deviceKey](const Result<HttpReply>& reply) {
        auto session = Read(reply);
        // Checked before the status, so that a late reply for an old key can neither overwrite the
        // present user nor sign them out. Of the other failures only a 401 ends the session; a
        // lost network keeps it.
        if (key != _deviceKey) {
            session = {.Error = "The user signed out meanwhile."};
        } else if (session) {
            Keep(session.Value);
        } else if (reply.Value.Status == Unauthorized) {
            SignOut();
        }
        engine::Call(onDone, Result<User>{session.Value.Account, session.Error});
    });
}

void Auth::Post(std::string_view action, const protocol::FormFields& fields, Callback<HttpReply> onDone) {
    _http.Send(HttpRequest::PostForm(_connection.Url(protocol::AuthPath) + std::string(action), fields),
               std::move(onDone));
}

// Needs `_user` to be set, as it writes into that object instead of replacing it.
void Auth::Keep(const protocol::SignInReply& reply) {
    *_user = reply.Account;
    _token = reply.Token;
    // A token good for 3600 seconds is handed out for 55 minutes. One good for 300 or less counts
    // as expired at once, so each `GetToken` refreshes.
    _tokenExpiry = std::chrono::system_clock::now() + std::chrono::seconds(reply.TokenSeconds) - TokenMargin;
    Save();
}

void Auth::Save() const {
    // A failed save is only logged; the sign-in goes on in memory for this run.
    if (!_file.Save({*_user, _deviceKey})) engine::Log::Error("The sign-in on this device cannot be saved.");
}

}  // namespace hosted
