#pragma once

#include <string>
#include <string_view>

#include "game/services/auth/providers/IAuthProvider.h"
#include "hosted/signin/ProviderSession.h"

namespace Pelvar {

/// What the providers share that turn an outside session into a hosted credential.
class CredentialProvider : public IAuthProvider {
public:
    bool IsAuthenticated() const override { return _traits.Session.Account().has_value(); }
    void Init() override;
    void SignIn() final;
    void SignOut() override;
    void SignInToFirebase(VoidCallback onSuccess, StringCallback onFailed) final;
    void LinkToFirebase(VoidCallback onSuccess, LinkFailed onFailed) final;

protected:
    struct Traits {
        AuthProvider Kind;
        hosted::ProviderSession Session;
        /// The provider's and its secret's names in messages.
        std::string_view Name;
        std::string_view SecretName;
        /// Otherwise a link fails while the provider is signed out.
        bool SignsInToLink = true;
    };

    explicit CredentialProvider(Traits traits) : _traits(traits) {}

    virtual void StartSignIn() = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::string Email() const { return {}; }

    const hosted::ProviderSession& Session() const { return _traits.Session; }
    /// The text with the provider's name before it.
    std::string Tagged(std::string_view text) const;
    void Trace(std::string_view text) const;

private:
    /// Logs and returns why `operation` has no credential to use; empty if it has one.
    std::string CheckCredential(std::string_view operation) const;

    Traits _traits;
};

}  // namespace Pelvar
