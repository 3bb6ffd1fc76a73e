/*
 * Fills a store for the benchmarks and makes requests to go with it. AddPlayers builds on
 * AddAccounts and adds a profile to each account. The two request makers return a path and a form
 * body that carries the player's token.
 */
#include "apps/bench/Accounts.h"

#include "server/accounts/Accounts.h"
#include "server/accounts/Sessions.h"
#include "server/players/Profiles.h"

namespace bench {

using namespace server;

std::vector<Account> AddAccounts(Store& store, int count) {
    std::vector<Account> accounts(count);
    // One Transact covers the whole batch rather than one for each account.
    store.Transact([&] {
        for (Account& account : accounts) {
            account.Id = Accounts(store).Create();
            account.DeviceKey = Sessions(store).Issue(Sessions::Kind::DeviceKey, account.Id);
            // The token is issued with the device key, so the key has to come first.
            account.Token = Sessions(store).Issue(Sessions::Kind::Token, account.Id, account.DeviceKey);
        }
    });
    return accounts;
}

std::vector<Account> AddPlayers(Store& store, int count, int coins) {
    std::vector<Account> players = AddAccounts(store, count);
    store.Transact([&] {
        for (const Account& player : players) {
            Profiles::Create(store, player.Id,
                             {.ProfileStats = {.Coins = coins},
                              .ProfileData = {.MiniProfile = {.DisplayName = "Player"}}});
        }
    });
    return players;
}

std::pair<std::string, std::string> StakeOrWin(const Account& player, int call) {
    const std::string form = "tierId=Tier_0&token=" + player.Token;
    // Even calls stake and odd ones win, so a caller that counts up from 0 for each player stakes
    // before every win.
    if (call % 2 == 0) return {"/functions/EnterGame", form};
    return {"/functions/WinGame", form + "&totalPucks=9&maxPucksPerTurn=2&matchDuration=95.5"};
}

std::pair<std::string, std::string> StakeOrBonus(const Account& player, int call) {
    const std::string form = "tierId=Tier_0&token=" + player.Token;
    if (call % 2 == 0) return {"/functions/EnterGame", form};
    return {"/functions/ClaimReward", form + "&rewardId=Minimize_Losses"};
}

}  // namespace bench
