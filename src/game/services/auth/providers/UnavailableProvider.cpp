/*
 * Answers requests to a provider this platform lacks by logging a text and, where the caller waits
 * for a result, delivering a failure through RaiseLater or CallLater. Init, SignOut and Disconnect
 * have nobody to answer, so they just log.
 */
#include "game/services/auth/providers/UnavailableProvider.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/manager/Later.h"

namespace Pelvar {

std::string UnavailableProvider::NotSupported() const {
    auto text = fmt::format("[{}]: Failed to initialize {}: platform not supported.", _name, _module);
    Log::Info(text);
    return text;
}

std::string UnavailableProvider::NotAvailable(std::string_view action) const {
    auto text = fmt::format("[{}]: {}{} is not available on this platform.", _name, action, _service);
    Log::Info(text);
    return text;
}

void UnavailableProvider::Init() {
    NotSupported();
}

void UnavailableProvider::SignIn() {
    RaiseLater(UserSignInFailed, NotSupported());
}

void UnavailableProvider::SignOut() {
    NotAvailable("Signing out from ");
}

void UnavailableProvider::Disconnect() {
    NotAvailable("Disconnecting from ");
}

void UnavailableProvider::SignInToFirebase(VoidCallback, StringCallback onFailed) {
    CallLater(onFailed, NotAvailable());
}

void UnavailableProvider::LinkToFirebase(VoidCallback, LinkFailed onFailed) {
    NotAvailable();
    // The failure callback gets false and an empty text, so the reason appears in the log alone.
    CallLater(onFailed, false, std::string());
}

}  // namespace Pelvar
