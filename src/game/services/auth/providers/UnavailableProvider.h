/*
 * Gives providers that this platform lacks one shared behaviour, so that callers can use them
 * through IAuthProvider without a special case. The concrete classes mainly supply the names that
 * go into the messages.
 */
#pragma once

#include <string>

#include "game/services/auth/providers/IAuthProvider.h"

namespace Pelvar {

/// A provider of the other phone platform: every request ends in a failure that says so.
class UnavailableProvider : public IAuthProvider {
public:
    bool IsAuthenticated() const override { return false; }
    void Init() override;
    void SignIn() override;
    void SignOut() override;
    void Disconnect() override;
    void SignInToFirebase(VoidCallback onSuccess, StringCallback onFailed) override;
    void LinkToFirebase(VoidCallback onSuccess, LinkFailed onFailed) override;

protected:
    UnavailableProvider(std::string name, std::string service, std::string module)
        : _name(std::move(name)), _service(std::move(service)), _module(std::move(module)) {}

private:
    // Both log their text and return it.
    std::string NotSupported() const;
    // The action is put directly before the service name, so it must end in a space. Without one,
    // AppleAuth logs "[AppleAuth]: Apple Auth is not available on this platform."
    std::string NotAvailable(std::string_view action = {}) const;

    std::string _name;
    std::string _service;
    std::string _module;
};

class GameCenterAuth final : public UnavailableProvider {
public:
    GameCenterAuth() : UnavailableProvider("GameCenterAuth", "Game Center", "Game Center auth module") {}

    void SignIn() override {
        // The base merely queues the failure, so AuthProvider is already GameCenter when the
        // handlers of UserSignInFailed run.
        UnavailableProvider::SignIn();
        Authentication::AuthProvider = AuthProvider::GameCenter;
    }
};

class AppleAuth final : public UnavailableProvider {
public:
    AppleAuth() : UnavailableProvider("AppleAuth", "Apple Auth", "Apple Auth") {}
};

}  // namespace Pelvar
