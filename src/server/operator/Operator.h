#pragma once

#include <string>
#include <vector>

#include "base/Picture.h"
#include "server/functions/Coupon.h"
#include "server/store/Store.h"

/// What the operator's commands do. Call those that write inside `Store::Transact`. Bad input is thrown back
/// with a message for the operator.
namespace server::Operator {

/// Raises `State.Timestamp`, so that devices drop their cached copy.
void ImportGameData(Store& store, std::string_view json);
/// Refuses a prize of an unknown item, or of an amount that cannot be granted.
void CheckPrize(const Catalogue& data, const Prize& prize);
std::string ExportGameData(Store& store);

/// An object whose values are texts, or records that stand for their JSON text.
void ImportConfiguration(Store& store, std::string_view json);
std::string ExportConfiguration(Store& store);

/// Returns the new user's id.
std::string CreateEmailAccount(Store& store, const std::string& email, const std::string& password);
void AddCoupon(Store& store, const std::string& code, const Coupon& coupon);
/// A gift of the game data's `GiftAmount` from the game itself, which the player claims.
void SendSystemGift(Store& store, const std::string& userId);

/// An event of the game data with a board, not open yet. Its pictures, if given, are PNG or JPEG files; the
/// game shows them from `Events/ID/logo.png` and `Events/ID/rules.png`.
void CreateEvent(Store& store, std::string_view json, const std::string& logo = {},
                 const std::string& rules = {});
/// Gives an event that exists, whether open or not, new pictures; those not given stay as they are.
void SetEventPictures(Store& store, const std::string& eventId, const std::string& logo,
                      const std::string& rules);
/// `name` is "logo.png" or "rules.png".
void StoreEventPicture(Store& store, const std::string& eventId, std::string_view name,
                       const base::Picture& picture);
/// From now, for that many days.
void OpenEvent(Store& store, const std::string& eventId, int days);
/// Ends a running event now; its first places can then claim their prizes.
void CloseEvent(Store& store, const std::string& eventId);

struct AuditResult {
    int Players = 0;
    /// One line for each balance that is negative or differs from its ledger.
    std::vector<std::string> Differences;
};
AuditResult Audit(Store& store);

}  // namespace server::Operator
