#pragma once

#include <string>
#include <vector>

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

struct AuditResult {
    int Players = 0;
    /// One line for each balance that is negative or differs from its ledger.
    std::vector<std::string> Differences;
};
AuditResult Audit(Store& store);

}  // namespace server::Operator
