/*
 * Issues random secrets and keeps a row for each, with its hash, kind, expiry and user. A secret
 * made under a device key also holds that key's hash as its parent, by which revoking the key
 * finds it. Lookups hash what the caller presents, and treat an expired row as absent even before
 * it is deleted.
 */
#include "server/accounts/Sessions.h"

#include "server/accounts/Secrets.h"

namespace server {
namespace {

constexpr std::size_t SecretLength = 40;
/// Long, because a guest whose key expires has no other way back into the account.
constexpr int DeviceKeyDays = 730;

}  // namespace

std::string Sessions::Issue(Kind kind, const std::string& userId, std::string_view deviceKey) {
    std::string secret = RandomText(SecretLength);
    _store.Sql.Execute("INSERT INTO secrets VALUES (:hash, :kind, :expires, :parent, :user)",
                       {{":hash", HashSecret(secret)},
                        {":kind", int(kind)},
                        {":expires", ExpiryOf(kind).value},
                        {":parent", deviceKey.empty() ? "" : HashSecret(deviceKey)},
                        {":user", userId}});
    return secret;
}

std::optional<std::string> Sessions::UserOf(Kind kind, std::string_view secret) {
    // A secret is good for its own kind alone: a token presented as a device key finds nothing.
    return _store.Sql.QueryText(
        "SELECT user FROM secrets WHERE hash = :hash AND kind = :kind AND expires > :now",
        {{":hash", HashSecret(secret)}, {":kind", int(kind)}, {":now", _store.Now().value}});
}

std::string Sessions::RequireUser(Kind kind, std::string_view secret) {
    auto userId = UserOf(kind, secret);
    if (!userId) throw Refusal(status::Unauthorized, NotValid);
    return std::move(*userId);
}

int Sessions::CountOf(Kind kind, const std::string& userId) {
    // `count(*)` gives a row even when nothing matches, so there is a value to read.
    return int(*_store.Sql.QueryInteger(
        "SELECT count(*) FROM secrets WHERE user = :user AND kind = :kind AND expires > :now",
        {{":user", userId}, {":kind", int(kind)}, {":now", _store.Now().value}}));
}

void Sessions::Prolong(std::string_view deviceKey) {
    // This does not ask whether the key is still good, and would revive an expired row. Check the
    // key first, as `SignIn::Continue` does.
    _store.Sql.Execute("UPDATE secrets SET expires = :expires WHERE hash = :hash",
                       {{":expires", ExpiryOf(Kind::DeviceKey).value}, {":hash", HashSecret(deviceKey)}});
}

void Sessions::Revoke(const std::string& userId, std::string_view deviceKey) {
    // Takes the secret's own row and those issued under it. The kind does not matter:
    // `SignIn::Confirm` passes a confirmation code.
    _store.Sql.Execute("DELETE FROM secrets WHERE user = :user AND :hash IN (hash, parent)",
                       {{":user", userId}, {":hash", HashSecret(deviceKey)}});
    _store.RecheckSockets(userId);
}

void Sessions::RevokeAll(const std::string& userId) {
    _store.Sql.Execute("DELETE FROM secrets WHERE user = :user", {{":user", userId}});
    _store.RecheckSockets(userId);
}

void Sessions::RevokeAll(const std::string& userId, Kind kind) {
    _store.Sql.Execute("DELETE FROM secrets WHERE user = :user AND kind = :kind",
                       {{":user", userId}, {":kind", int(kind)}});
    if (kind == Kind::DeviceKey || kind == Kind::Token) _store.RecheckSockets(userId);
}

void Sessions::RemoveExpired() {
    // The exact opposite of the test in `UserOf`, so no secret that still works is deleted.
    _store.Sql.Execute("DELETE FROM secrets WHERE expires <= :now", {{":now", _store.Now().value}});
}

JDateTime Sessions::ExpiryOf(Kind kind) const {
    // Tokens and mailed codes alike last 3600 * 1000 ms. The mails say "good for one hour", so
    // change them together.
    return kind == Kind::DeviceKey ? _store.Now().AddDays(DeviceKeyDays)
                                   : _store.Now().AddMilliseconds(TokenSeconds * 1000);
}

}  // namespace server
