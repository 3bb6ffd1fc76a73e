#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "hosted/auth/Credential.h"
#include "hosted/auth/SignInFile.h"
#include "hosted/http/Http.h"

namespace hosted {

using User = protocol::User;

/// Who is signed in on this device. The sign-in is kept in a `SignInFile`, and holds from construction on,
/// with or without a network.
class Auth : public engine::Object {
public:
    Auth(Connection& connection, Http& http);

    /// Null while nobody is signed in. The same object, kept up to date, for as long as the same user is.
    std::shared_ptr<const User> CurrentUser() const { return _user; }
    /// Raised when a user signs in or out: inside `SignOut`, and just before a sign-in's callback.
    engine::Event<> UserChanged;
    /// Where the sign-in kept on this device was put aside because no copy of it could be read, until the
    /// next sign-in; empty otherwise. Nobody is then signed in, and signing in as a guest makes a new
    /// account.
    const std::filesystem::path& LostSignIn() const { return _file.Lost(); }
    /// What the device's sockets identify it with; empty while nobody is signed in.
    const std::string& DeviceKey() const { return _deviceKey; }

    /// A guest who is signed in already stays who they are.
    void SignInAnonymously(Callback<User> onDone);
    /// A provider's identity that is new to the server gets a new account.
    void SignIn(const Credential& credential, Callback<User> onDone);
    /// Signs nobody in: the server writes to the address, with a code that confirms a new account, or to tell
    /// the owner of the one it has. The answer is the same either way.
    void CreateEmailAccount(const std::string& email, const std::string& password, Callback<> onDone);
    void SendPasswordReset(const std::string& email, Callback<> onDone);
    /// Adds an identity to the current user. If another account has it, the error contains "associated with a
    /// different user". An e-mail address is only written to, as by `CreateEmailAccount`, whoever has it: it
    /// is linked once `ConfirmEmail` has the code from that mail.
    void Link(const Credential& credential, Callback<User> onDone);
    /// Takes the code mailed for a new account or a linked address. A user who is signed in is then read
    /// again, with the address among the identities.
    void ConfirmEmail(const std::string& code, Callback<> onDone);
    void UpdateDisplayName(const std::string& name, Callback<User> onDone);
    void SignOut();

    /// The identity token that functions take. Fails while nobody is signed in.
    void GetToken(bool forceRefresh, Callback<std::string> onDone);

private:
    void StartSession(std::string_view action, const protocol::FormFields& fields, Callback<User> onDone);
    void ContinueSession(std::string_view action, protocol::FormFields fields, Callback<User> onDone);
    void Post(std::string_view action, const protocol::FormFields& fields, Callback<HttpReply> onDone);
    void Keep(const protocol::SignInReply& reply);
    void Save() const;

    Connection& _connection;
    Http& _http;
    SignInFile _file;
    std::shared_ptr<User> _user;
    std::string _deviceKey;
    std::string _token;
    std::chrono::system_clock::time_point _tokenExpiry;
};

}  // namespace hosted
