// The real server on PostgreSQL runs each player's calls on the connection that his account maps to: one
// after another, in the order in which they came, whichever of his tokens they bear, while other players'
// calls go on beside them.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <deque>
#include <thread>

#include "base/Postgres.h"
#include "server/Program.h"

namespace {

using namespace std::chrono_literals;
using boost::asio::ip::tcp;

class CallPool : public Program {
protected:
    static constexpr int Others = 32;

    CallPool() {
        // From addresses of their own, since one may make only so many accounts at once.
        Settings.TrustedProxy = "127.0.0.1";
        Restart();
        Caller = NewPlayer("Caller", StartingCoins, "192.0.2.1");
        for (int i = 0; i < Others; ++i)
            Players.push_back(NewPlayer("Tester", StartingCoins, "192.0.2." + std::to_string(i + 2)));
        Server.reset();
    }

    void SetUp() override {
        if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "SQLite runs every call on one connection.";
    }

    /// A call sent on a connection of its own, whose answer is read later.
    class Sent {
    public:
        Sent(const std::string& url, const TestPlayer& player, const std::string& function,
             protocol::FormFields fields, const std::string& key) {
            const std::string address = url.substr(url.find("//") + 2);
            boost::asio::connect(_socket,
                                 tcp::resolver(_context).resolve(address.substr(0, address.rfind(':')),
                                                                 address.substr(address.rfind(':') + 1)));
            fields.emplace_back("token", player.Token);
            const std::string body = protocol::EncodeForm(fields);
            boost::asio::write(_socket,
                               boost::asio::buffer(fmt::format(
                                   "POST /functions/{}/ HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n"
                                   "Idempotency-Key: {}\r\nContent-Type: application/x-www-form-urlencoded"
                                   "\r\nContent-Length: {}\r\n\r\n{}",
                                   function, address, key, body.size(), body)));
        }

        /// Of the answer, once it has come.
        int Status() {
            std::string answer;
            boost::system::error_code end;
            boost::asio::read(_socket, boost::asio::dynamic_buffer(answer), end);
            // "HTTP/1.1 200 OK"
            return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
        }

    private:
        boost::asio::io_context _context;
        tcp::socket _socket{_context};
    };

    TestPlayer Caller;
    std::vector<TestPlayer> Players;
};

TEST_F(CallPool, OnePlayersCallsWaitInOrderBehindHisHeldCallWhileOthersGoOn) {
    const Serving serving(*this, "--shared-database");
    const protocol::FormFields stake{{"tierId", "Tier_0"}};
    const protocol::FormFields lossBonus{{"rewardId", "Minimize_Losses"}, {"tierId", "Tier_0"}};
    ASSERT_EQ(Enter(Caller, "Tier_0", "first"), 200);
    // He signs in on other devices too; each token's first answer tells the server whose it is.
    std::vector<TestPlayer> devices{Caller};
    for (int device = 1; device < 4; ++device) {
        TestPlayer& another = devices.emplace_back(Caller);
        another.Token = Post("/auth/refresh", {{"key", Caller.Key}}).Json().Get<std::string>("Token");
        ASSERT_EQ(Call(another, "GetUserInventory").Status, 200);
    }

    // Holds the row that his next stake writes, so that the stake waits in the database for the lock.
    base::Postgres holder(Database.Address());
    holder.Begin();
    holder.Execute("SELECT entry FROM entries WHERE user = :user FOR UPDATE", {{":user", Caller.Id}});
    base::Postgres watcher(Database.Address());
    const auto waitingForLocks = [&] {
        return watcher.QueryInteger(
            "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
            "AND wait_event_type = 'Lock'");
    };
    std::deque<Sent> calls;
    calls.emplace_back(Url, Caller, "EnterGame", stake, "0");
    for (const auto end = std::chrono::steady_clock::now() + 1min; waitingForLocks() != 1;) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the stake never waited for the lock";
        std::this_thread::sleep_for(10ms);
    }
    // A bonus is paid only for the stake before it: his calls apply only in the order in which they were
    // sent. As many as the server takes of one player's at once.
    const int Calls = server::Limits{}.CallsPerAccount;
    for (int call = 1; call < Calls; ++call)
        calls.emplace_back(Url, devices[call % devices.size()], call % 2 == 0 ? "EnterGame" : "ClaimReward",
                           call % 2 == 0 ? stake : lossBonus, std::to_string(call));

    // Most other players' connections are not his, and theirs go on meanwhile.
    std::atomic<int> answered = 0;
    std::vector<std::jthread> others;
    for (const TestPlayer& player : Players) {
        others.emplace_back([&, player] {
            EXPECT_EQ(Enter(player, "Tier_0", "1"), 200);
            ++answered;
        });
    }
    for (const auto end = std::chrono::steady_clock::now() + 1min; answered < Others / 2;) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "other players' calls waited for his";
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(waitingForLocks(), 1) << "another of his calls ran beside the one that waits";

    holder.Commit();
    for (std::size_t call = 0; call < calls.size(); ++call) EXPECT_EQ(calls[call].Status(), 200) << call;
    others.clear();
    EXPECT_EQ(answered, Others);
    std::vector<std::string> reasons;
    for (auto row = Store.Sql.Query(
             "SELECT reason FROM ledger WHERE user = :user AND reason != 'Welcome' ORDER BY id",
             {{":user", Caller.Id}});
         row.Step();)
        reasons.push_back(row.Text(0));
    std::vector<std::string> expected{"EnterGame Tier_0"};
    for (int call = 0; call < Calls; ++call)
        expected.emplace_back(call % 2 == 0 ? "EnterGame Tier_0" : "ClaimReward Minimize_Losses");
    EXPECT_EQ(reasons, expected);
}

}  // namespace
