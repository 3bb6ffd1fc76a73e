#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/accounts/Accounts.h"
#include "server/accounts/Sessions.h"
#include "server/net/Form.h"

namespace server {

/// The actions under `protocol::AuthPath`.
class SignIn {
public:
    explicit SignIn(Store& store) : _store(store), _accounts(store), _sessions(store) {}

    HttpResponse Handle(std::string_view action, const HttpRequest& request);

private:
    struct Attempts {
        int Count = 0;
        JDateTime Last;
    };

    HttpResponse AsGuest(const Form& form);
    HttpResponse WithCredential(const Form& form);
    HttpResponse WithPassword(const Form& form);
    HttpResponse Register(const Form& form);
    HttpResponse Link(const Form& form);
    HttpResponse Refresh(const Form& form);
    HttpResponse Rename(const Form& form);
    HttpResponse SignOut(const Form& form);
    HttpResponse SendResetCode(const Form& form);
    HttpResponse ResetPassword(const Form& form);

    protocol::Identity ProviderIdentity(const Form& form) const;
    /// Refuses while the address has had too many attempts in a row.
    void CountAttempt(const std::string& email, bool hasAccount);

    /// Signs the device in as the user that `findUser` returns, in one transaction with it.
    HttpResponse Start(const std::function<std::string()>& findUser);
    /// Makes a change for the user of the form's key, and answers with the account and a new token.
    HttpResponse Continue(const Form& form, const std::function<void(const std::string& userId)>& change);
    protocol::SignInReply Reply(const std::string& userId, const std::string& deviceKey);

    Store& _store;
    Accounts _accounts;
    Sessions _sessions;
    std::map<std::string, Attempts> _attempts;
    JDateTime _nextSweep;
};

}  // namespace server
