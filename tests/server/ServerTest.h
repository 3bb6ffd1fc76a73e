#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "base/TemporaryFolder.h"
#include "protocol/Form.h"
#include "records/ProfileStats.h"
#include "server/Server.h"
#include "server/store/Store.h"
#include "support/TestDatabase.h"

struct Reply {
    /// 0 when no answer came.
    int Status = 0;
    std::string Body;

    base::JsonValue Json() const { return base::JsonValue::Parse(Body).value(); }
};

struct TestPlayer {
    std::string Id;
    std::string Key;
    std::string Token;
    /// Where the player's function calls go, if not to the test's `Url`.
    std::string Server;
};

/// The real server on loopback, with the seed data and a clock that the test moves.
class ServerTest : public testing::Test {
protected:
    static constexpr int StartingCoins = 3000;

    ServerTest() { Restart(); }
    /// Every test ends with an audit.
    void TearDown() override;

    void Restart();
    /// Also gives the player a new token, since the old one may have expired.
    void PassHours(int hours, TestPlayer& player);

    /// Blocks. Safe from several threads at once. The header may be several, a line each.
    Reply Send(const std::string& method, const std::string& path, const std::string& body = {},
               const std::string& header = {}, const std::string& url = {}) const;
    Reply Post(const std::string& path, const protocol::FormFields& fields) const;
    Reply Call(const TestPlayer& player, const std::string& function, protocol::FormFields fields = {},
               const std::string& idempotencyKey = {}) const;

    /// Pays for a product in the sandbox, and gives the transaction id, or the refusal's status.
    std::string PayInSandbox(const TestPlayer& player, const std::string& productId,
                             const std::string& receiverId = {}) const;

    /// A guest with a profile. Behind a trusted proxy, `client` is the address that the guest comes from.
    TestPlayer NewPlayer(const std::string& name = "Tester", int coins = StartingCoins,
                         const std::string& client = {});
    Pelvar::ProfileStats StatsOf(const TestPlayer& player);
    int Enter(const TestPlayer& player, const std::string& tierId = "Tier_0",
              const std::string& key = {}) const;
    int Win(const TestPlayer& player, const std::string& tierId = "Tier_0") const;
    /// Moves the clock past the shortest match.
    void PassMatch();
    /// Seats the player alone at a new table, as a bot match begins, stakes, and lets the match run.
    int PlayMatch(const TestPlayer& player, const std::string& tierId = "Tier_0");

    base::TemporaryFolder Folder;
    TestDatabase Database;
    /// Starts on a Tuesday at noon.
    std::atomic<std::int64_t> Time = 1'767'700'800'000;
    server::Settings Settings{
        .DataFolder = Folder.Path(), .Database = Database.Address(), .Sandbox = true, .Clock = [this] {
            return Time.load();
        }};
    std::optional<server::Server> Server;
    std::string Url;
    /// The same data folder, as an operator's command opens it.
    server::Store Store{Settings};
};
