#pragma once

#include <string>

#include "records/CollectiveProfile.h"
#include "server/players/Player.h"

/// The beginning and the end of a player's profile. Call these inside `Store::Transact`.
namespace server::Profiles {

constexpr int CurrentVersion = 2;

/// The name rule that the game applies, and an upper length.
bool IsNameAllowed(Store& store, const std::string& name);

/// Stores the profile as given, with a new player id and the default items. `Coins` becomes the ledger's
/// first row.
void Create(Store& store, const std::string& userId, Pelvar::CollectiveProfile profile);
/// For a client's write of its whole node: only what a player may choose is taken from it. Refuses once the
/// profile is whole.
void CreateFromClient(Store& store, const std::string& userId, const base::Json& written);

/// Removes the account with its nodes, rows and files.
void Delete(Store& store, const std::string& userId);

}  // namespace server::Profiles
