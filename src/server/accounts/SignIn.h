#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/accounts/Accounts.h"
#include "server/accounts/Sessions.h"
#include "server/net/ClientLimit.h"
#include "server/net/Form.h"

namespace server {

/// The actions under `protocol::AuthPath`.
class SignIn {
public:
    explicit SignIn(Store& store);

    HttpResponse Handle(std::string_view action, const HttpRequest& request);

private:
    HttpResponse AsGuest(const Form& form);
    HttpResponse WithCredential(const Form& form);
    HttpResponse WithPassword(const Form& form);
    HttpResponse Register(const Form& form);
    HttpResponse Confirm(const Form& form);
    HttpResponse Link(const Form& form);
    /// Mails a code that `Confirm` takes, as registering does; only then is the address linked.
    HttpResponse LinkEmail(const Form& form);
    HttpResponse Refresh(const Form& form);
    HttpResponse Rename(const Form& form);
    HttpResponse SignOut(const Form& form);
    HttpResponse SendResetCode(const Form& form);
    HttpResponse ResetPassword(const Form& form);

    protocol::Identity ProviderIdentity(const Form& form) const;
    /// Inside a transaction. Fails with it if the outbox cannot be written to.
    void Mail(const std::string& address, std::string_view subject, std::string_view text);
    /// A new reset code, or nothing when the account has enough live ones already.
    std::optional<std::string> NewResetCode(const std::string& userId);

    /// Signs the device in as the user that `findUser` returns, in one transaction with it.
    HttpResponse Start(const std::function<std::string()>& findUser);
    /// Makes a change for the user of the form's key, and answers with the account and a new token.
    HttpResponse Continue(const Form& form, const std::function<void(const std::string& userId)>& change);
    protocol::SignInReply Reply(const std::string& userId, const std::string& deviceKey);

    Store& _store;
    Accounts _accounts;
    Sessions _sessions;
    /// Counted before the check, so that attempts made side by side count too; a success is given back. Held
    /// against the client, not the account, so that nobody can lock its owner out.
    ClientLimit _passwordAttempts;
    ClientLimit _newAccounts;
};

}  // namespace server
