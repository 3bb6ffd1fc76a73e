#pragma once

#include <optional>
#include <string>

#include "protocol/Accounts.h"
#include "server/store/Store.h"

namespace server {

/// Users and the identities that they sign in with. Change them only inside `Store::Transact`.
class Accounts {
public:
    struct Owner {
        std::string UserId;
        /// Empty for a provider's identity.
        std::string PasswordHash;
    };

    explicit Accounts(Store& store) : _store(store) {}

    /// Both refuse what cannot be used.
    static protocol::Identity EmailIdentity(const std::string& email);
    static void CheckNewPassword(const std::string& password);
    /// Whether an address's stored password waits for `Confirm`.
    static bool IsUnconfirmed(std::string_view passwordHash);

    /// Returns the user id, which is random unless one is given.
    std::string Create(const std::string& name = {}, std::string userId = {});
    /// Refuses an identity that is taken.
    std::string CreateWith(const protocol::Identity& identity, const std::string& passwordHash);
    /// An e-mail account whose password works only once `Confirm` has run, which the owner of the address
    /// asks for with the code that was mailed there.
    std::string CreateUnconfirmed(const protocol::Identity& identity, const std::string& passwordHash);
    void Confirm(const std::string& userId);
    /// Refuses an identity that another user has, and a second one of the same provider.
    void Link(const std::string& userId, const protocol::Identity& identity, const std::string& passwordHash);
    /// As `Link`, for an address whose password works only once `Confirm` has run. An address that the user
    /// has linked so and not yet confirmed gives way to this one.
    void LinkUnconfirmed(const std::string& userId, const protocol::Identity& identity,
                         const std::string& passwordHash);
    std::optional<Owner> OwnerOf(const protocol::Identity& identity);
    /// Without the addresses that wait for their confirmation.
    protocol::User Describe(const std::string& userId);

    /// Names lose what no screen draws; a reserved name, or one that draws as nothing, is refused.
    void Rename(const std::string& userId, const std::string& name);
    void SetPassword(const std::string& userId, const std::string& passwordHash);
    /// With every row that refers to it, but not the player's nodes and files.
    void Delete(const std::string& userId);

private:
    Store& _store;
};

}  // namespace server
