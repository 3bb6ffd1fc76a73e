#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "hosted/auth/Credential.h"

namespace hosted {

enum class SignInProvider { SocialNetwork, PlatformAccount, GamesService };

/// What the player agreed to on the consent sheet.
struct Consent {
    std::string Name;
    bool SharesEmail = true;
};

struct ConsentRequest {
    SignInProvider Provider = SignInProvider::SocialNetwork;
    /// To be called once; with nothing if the player declines.
    std::function<void(std::optional<Consent>)> Answer;
};

/// Whoever shows the consent sheet listens here.
engine::Event<const ConsentRequest&>& ConsentRequested();

/// This device's session with one outside sign-in service. No such service is reached from a desktop: the
/// player names a test account on a consent sheet, and only a sandbox server accepts its token. The same
/// name is the same account on every device. The session lasts across runs until `SignOut`.
class ProviderSession {
public:
    enum class Outcome { SignedIn, Cancelled, Unavailable };

    constexpr explicit ProviderSession(SignInProvider provider) : _provider(provider) {}

    /// Answers in a later frame. A session that is still open needs no new consent.
    void SignIn(std::function<void(Outcome)> onDone) const;
    void SignOut() const;

    std::string ProviderId() const;
    std::optional<protocol::Identity> Account() const;
    /// Its secret is empty while nobody is signed in.
    Credential MakeCredential() const;

private:
    std::string StorageKey() const { return "Test-Account-" + ProviderId(); }
    void Open(const Consent& consent) const;

    SignInProvider _provider;
};

}  // namespace hosted
