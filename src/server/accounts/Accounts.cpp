/*
 * Keeps users in `accounts` and what they sign in with in `identities`, where only an e-mail
 * address has a password. An address that waits for its confirmation stores the hash behind a
 * prefix that no finished hash begins with, and the statements here tell the two states apart by
 * that prefix alone. New accounts with an identity go through `Create` and then `Link`, which has
 * the last word on whether the identity is free.
 */
#include "server/accounts/Accounts.h"

#include <algorithm>

#include "base/Utf8.h"
#include "server/accounts/Secrets.h"

namespace server {
namespace {

constexpr std::size_t UserIdLength = 28;
constexpr int LongestName = 60;
// In bytes, whereas the limits on names and passwords count UTF-16 units.
constexpr std::size_t LongestEmail = 254;
constexpr int ShortestPassword = 6;
constexpr int LongestPassword = 256;
/// Before a hash, it matches no password.
constexpr std::string_view Unconfirmed = "unconfirmed$";

/// As a name is kept: without what no screen draws, as in chat.
std::string Plain(const std::string& name) {
    // Trimming follows the removal, so that blanks which stood behind an undrawable character go
    // too.
    return base::Utf16Prefix(base::Trim(base::WithoutUndrawable(name)), LongestName);
}

}  // namespace

protocol::Identity Accounts::EmailIdentity(const std::string& email) {
    // One spelling for each address: `A@B` and `a@b ` have to find the same row.
    const std::string address = base::ToLower(base::Trim(email));
    const std::size_t at = address.find('@');
    // Unsigned, or the bytes of UTF-8 letters would count as negative and so as blanks. Control
    // characters are caught too: a line break would start a new header in the mail.
    const bool hasBlank = std::ranges::any_of(address, [](unsigned char c) { return c <= ' '; });
    // Something must stand on both sides of the first `@`: `@b` has it at 0, and in `a@` it is the
    // last character.
    if (at == 0 || at == address.npos || at + 1 == address.size() || hasBlank ||
        address.size() > LongestEmail) {
        throw Refusal(status::BadRequest, "The e-mail address is badly formatted.");
    }
    return {std::string(protocol::EmailProvider), address, address};
}

void Accounts::CheckNewPassword(const std::string& password) {
    // An emoji outside the basic plane counts as two, so three of them are long enough.
    const int length = base::Utf16Length(password);
    if (length < ShortestPassword || length > LongestPassword) {
        throw Refusal(status::BadRequest, "A password must have 6 to 256 characters.");
    }
}

bool Accounts::IsUnconfirmed(std::string_view passwordHash) {
    return passwordHash.starts_with(Unconfirmed);
}

std::string Accounts::Create(const std::string& name, std::string userId) {
    // Unlike `Rename`, this refuses no name: a guest starts with an empty one.
    if (userId.empty()) userId = RandomText(UserIdLength);
    _store.Sql.Execute("INSERT INTO accounts VALUES (:user, :name, :now)",
                       {{":user", userId}, {":name", Plain(name)}, {":now", _store.Now().value}});
    return userId;
}

std::string Accounts::CreateWith(const protocol::Identity& identity, const std::string& passwordHash) {
    // `Link` would refuse a taken identity as well, but in words meant for a user who is linking a
    // second one.
    if (OwnerOf(identity))
        throw Refusal(status::Conflict, "The e-mail address is already in use by another account.");
    std::string userId = Create(identity.DisplayName);
    Link(userId, identity, passwordHash);
    return userId;
}

std::string Accounts::CreateUnconfirmed(const protocol::Identity& identity, const std::string& passwordHash) {
    return CreateWith(identity, std::string(Unconfirmed) + passwordHash);
}

void Accounts::Confirm(const std::string& userId) {
    // Cutting off the 12 characters of the prefix, so that the text goes on from the 13th, leaves
    // a hash that passwords can match. An address already confirmed does not begin with the prefix
    // and stays as it is, so running this twice does no harm.
    _store.Sql.Execute(
        "UPDATE identities SET password = substr(password, CAST(:length AS INTEGER) + 1) "
        "WHERE user = :user AND provider = :provider AND substr(password, 1, CAST(:length AS INTEGER)) = "
        ":prefix",
        {{":length", int(Unconfirmed.size())},
         {":user", userId},
         {":provider", protocol::EmailProvider},
         {":prefix", Unconfirmed}});
}

void Accounts::Link(const std::string& userId, const protocol::Identity& identity,
                    const std::string& passwordHash) {
    // The user's own identity passes here and is refused below, where the insert adds nothing.
    if (const auto owner = OwnerOf(identity); owner && owner->UserId != userId) {
        throw Refusal(status::Conflict,
                      "This credential is already associated with a different user account.");
    }
    // A conflict raises no error but adds no row, which the count then tells.
    const int added = _store.Sql.Execute(
        "INSERT INTO identities VALUES (:provider, :subject, :user, :details, :password) ON CONFLICT DO "
        "NOTHING",
        {{":provider", identity.ProviderId},
         {":subject", identity.ProviderUserId},
         {":user", userId},
         {":details", base::ToJson(identity)},
         {":password", passwordHash}});
    if (added == 0) throw Refusal(status::Conflict, "The account is already linked to this provider.");
}

void Accounts::LinkUnconfirmed(const std::string& userId, const protocol::Identity& identity,
                               const std::string& passwordHash) {
    // Only an unconfirmed address goes. A confirmed one stays, and `Link` then refuses the new
    // one.
    _store.Sql.Execute(
        "DELETE FROM identities WHERE user = :user AND provider = :provider AND "
        "substr(password, 1, CAST(:length AS INTEGER)) = :prefix",
        {{":user", userId},
         {":provider", protocol::EmailProvider},
         {":length", int(Unconfirmed.size())},
         {":prefix", Unconfirmed}});
    Link(userId, identity, std::string(Unconfirmed) + passwordHash);
}

std::optional<Accounts::Owner> Accounts::OwnerOf(const protocol::Identity& identity) {
    auto row = _store.Sql.Query(
        "SELECT user, password FROM identities WHERE provider = :provider AND subject = :subject",
        {{":provider", identity.ProviderId}, {":subject", identity.ProviderUserId}});
    // An unconfirmed address has an owner too, with the prefix still on the hash. Callers who care
    // must ask `IsUnconfirmed`.
    if (!row.Step()) return std::nullopt;
    return Owner{row.Text(0), row.Text(1)};
}

protocol::User Accounts::Describe(const std::string& userId) {
    const auto name =
        _store.Sql.QueryText("SELECT name FROM accounts WHERE user = :user", {{":user", userId}});
    // An unknown user gives an empty name and no error.
    protocol::User user{userId, name.value_or("")};
    auto row = _store.Sql.Query(
        "SELECT details FROM identities WHERE user = :user AND "
        "substr(password, 1, CAST(:length AS INTEGER)) <> :prefix ORDER BY rowid",
        {{":user", userId}, {":length", int(Unconfirmed.size())}, {":prefix", Unconfirmed}});
    while (row.Step()) user.Identities.push_back(base::FromJson<protocol::Identity>(row.Text(0)).value());
    return user;
}

void Accounts::Rename(const std::string& userId, const std::string& name) {
    const std::string plain = Plain(name);
    // Tested after the cleaning, so that a reserved name with an invisible character inside is
    // still recognised.
    if (base::IsBlank(plain) || _store.GameData().IsNameReserved(plain))
        throw Refusal(status::BadRequest, "This name cannot be used.");
    _store.Sql.Execute("UPDATE accounts SET name = :name WHERE user = :user",
                       {{":name", plain}, {":user", userId}});
}

void Accounts::SetPassword(const std::string& userId, const std::string& passwordHash) {
    // Overwrites the prefix along with the hash, so an unconfirmed address counts as confirmed
    // from here on. The reset code that leads here was mailed to it. A user without an e-mail
    // identity is left unchanged.
    _store.Sql.Execute(
        "UPDATE identities SET password = :password WHERE user = :user AND provider = :provider",
        {{":password", passwordHash}, {":user", userId}, {":provider", protocol::EmailProvider}});
}

void Accounts::Delete(const std::string& userId) {
    _store.Sql.Execute("DELETE FROM accounts WHERE user = :user", {{":user", userId}});
    _store.RecheckSockets(userId);
}

}  // namespace server
