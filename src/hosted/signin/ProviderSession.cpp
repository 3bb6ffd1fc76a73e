/*
 * Keeps a test account per provider in the device's preferences and makes credentials from it.
 * `SignIn` asks for consent through an event, and `Open` turns the answer into a stored identity.
 * A session object holds only its provider, so all objects for one provider share the same
 * account, and `SignOut` ends it for all of them.
 */
#include "hosted/signin/ProviderSession.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/World.h"
#include "engine/device/Prefs.h"

namespace hosted {

namespace {

/// FNV-1a: the same on every machine, which `std::hash` need not be.
std::uint64_t Digest(std::string_view text) {
    std::uint64_t digest = 0xcbf29ce484222325;
    for (const unsigned char byte : text) digest = (digest ^ byte) * 0x100000001b3;
    return digest;
}

}  // namespace

engine::Event<const ConsentRequest&>& ConsentRequested() {
    return engine::World::Current().Service<engine::Event<const ConsentRequest&>>();
}

void ProviderSession::SignIn(std::function<void(Outcome)> onDone) const {
    const auto finish = [onDone](Outcome outcome) {
        engine::Dispatcher::Enqueue([onDone, outcome] { engine::Call(onDone, outcome); });
    };
    if (Account()) return finish(Outcome::SignedIn);
    if (!ConsentRequested().HasHandlers()) return finish(Outcome::Unavailable);
    // The lambda holds a copy of the session, so the answer may come after the original is gone.
    // The account is stored before `finish`, so `onDone` already finds it.
    ConsentRequested()({_provider, [*this, finish](const std::optional<Consent>& consent) {
                            if (consent) Open(*consent);
                            finish(consent ? Outcome::SignedIn : Outcome::Cancelled);
                        }});
}

void ProviderSession::SignOut() const {
    engine::Prefs::DeleteKey(StorageKey());
}

std::optional<protocol::Identity> ProviderSession::Account() const {
    return base::FromJson<protocol::Identity>(engine::Prefs::GetString(StorageKey()));
}

Credential ProviderSession::MakeCredential() const {
    const auto account = Account();
    return Credential::FromProvider(ProviderId(), account ? protocol::MakeTestProviderToken(*account) : "");
}

std::string ProviderSession::ProviderId() const {
    // Indexed by the enum's value, so the order must be that of `SignInProvider`: `GamesService`
    // is 2 and takes the third id.
    constexpr const char* ids[] = {"facebook", "google", "playgames"};
    return ids[static_cast<int>(_provider)];
}

void ProviderSession::Open(const Consent& consent) const {
    // Case does not count: "Player" and "player" give the same user id, while `DisplayName` keeps
    // the spelling as typed.
    const auto id = std::to_string(Digest(base::ToLower(consent.Name)));
    const protocol::Identity account{
        .ProviderId = ProviderId(),
        .ProviderUserId = id,
        .Email = consent.SharesEmail ? fmt::format("player{}@test.example", id.substr(0, 6)) : "",
        .DisplayName = consent.Name};
    engine::Prefs::SetString(StorageKey(), base::ToJson(account));
}

}  // namespace hosted
