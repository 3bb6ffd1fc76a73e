#pragma once

#include <string>
#include <vector>

#include "server/store/Store.h"

namespace bench {

struct Account {
    std::string Id;
    std::string DeviceKey;
    std::string Token;
};

/// Signed in, and without a profile.
std::vector<Account> AddAccounts(server::Store& store, int count);
/// Signed in, with a whole profile.
std::vector<Account> AddPlayers(server::Store& store, int count, int coins = 3000);

/// The path and the form of a player's call of that number: stakes and wins in turn. A win is paid only for a
/// match played at a table for long enough.
std::pair<std::string, std::string> StakeOrWin(const Account& player, int call);
/// The same with a lost match's bonus in place of the win, which needs neither. Each pair costs a quarter of
/// the players' first coins.
std::pair<std::string, std::string> StakeOrBonus(const Account& player, int call);

}  // namespace bench
