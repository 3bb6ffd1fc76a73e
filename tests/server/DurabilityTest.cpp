// The real program is killed, or runs out of disk, while several players stake and claim a loser's bonus; and
// it is killed while they buy, pay, give and claim, and while it runs its daily and weekly jobs. Servers that
// share a PostgreSQL database lose it for a while under the same load, and serve on once it is back.
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "base/Files.h"
#include "base/Picture.h"
#include "base/Sqlite.h"
#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "server/Program.h"
#include "server/RoomSeat.h"
#include "server/operator/Operator.h"
#include "server/players/Boards.h"
#include "server/players/Player.h"
#include "support/ChildProcess.h"
#include "support/PostgresCluster.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

/// Until the condition holds, looking again every little while; false if it never did within a minute.
bool Eventually(const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + 1min; !condition();) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Not more often, since each look at the rooms counts as a join against the player's allowance.
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class Durability : public Program {
protected:
    /// Enough for every call that a quick server can take before the kills, so that none is refused.
    static constexpr int GamblersCoins = 100'000'000;
    /// Of a call that gets no answer: each try waits as long as the client does.
    static constexpr int MostTries = 5;

    /// Stakes and claims the bonus of a lost match in turn, as the game retries them: the same call again
    /// until it is acknowledged.
    struct Gambler : TestPlayer {
        int Acknowledged = 0;
        int LastStatus = 0;
    };

    explicit Durability(std::size_t gamblers = 8) : Gamblers(gamblers) {
        // From addresses of their own, since one may make only so many accounts at once.
        Settings.TrustedProxy = "127.0.0.1";
        Restart();
        for (std::size_t i = 0; i < Gamblers.size(); ++i)
            Gamblers[i] = {NewPlayer("Tester", GamblersCoins, "192.0.2." + std::to_string(i + 1))};
        Server.reset();
        DataFolder /= "served";
        fs::create_directory(DataFolder);
    }

    static std::int64_t Today() { return Pelvar::JDateTime::NowTimestamp() / Pelvar::MillisecondsPerDay; }
    /// As the jobs count weeks, from Monday.
    static std::int64_t ThisWeek() { return (Today() + 3) / 7; }

    /// For the tests of the SQLite file and the disk beneath it.
    static bool IsOnSqlite() { return !TestDatabase::IsPostgres(); }

    /// The store as the served programs open it.
    server::Settings Served() const { return {.DataFolder = DataFolder, .Database = Database.Address()}; }

    /// On SQLite from a copy that this process does not hold open, so that every start has to recover it.
    /// A PostgreSQL database is shared as it is.
    void Install() {
        if (IsOnSqlite())
            Store.Sql.Execute("VACUUM INTO :file", {{":file", (DataFolder / "pelvar.db").string()}});
    }

    bool Next(Gambler& gambler) const {
        const int call = gambler.Acknowledged;
        const std::string key = std::to_string(call);
        gambler.LastStatus =
            call % 2 == 0
                ? Enter(gambler, "Tier_0", key)
                : Call(gambler, "ClaimReward", {{"rewardId", "Minimize_Losses"}, {"tierId", "Tier_0"}}, key)
                      .Status;
        if (gambler.LastStatus == 200) ++gambler.Acknowledged;
        return gambler.LastStatus == 200;
    }

    /// Each plays until a call fails, or until it is told to stop.
    std::vector<std::jthread> Play(const std::stop_token& stop = {}) {
        std::vector<std::jthread> threads;
        for (Gambler& gambler : Gamblers) {
            threads.emplace_back([this, &gambler, stop] {
                for (int calls = 0; calls < 2000 && !stop.stop_requested() && Next(gambler);) ++calls;
            });
        }
        return threads;
    }

    /// Returns how many calls have taken effect without being acknowledged, at most `allowed` for each
    /// player.
    int CheckBooks(int allowed) {
        server::Store store(Served());
        int unacknowledged = 0;
        for (const Gambler& gambler : Gamblers) {
            const Pelvar::ProfileStats stats = server::Player(store, gambler.Id).Stats;
            const auto bonuses = store.Sql.QueryInteger(
                "SELECT count(*) FROM ledger WHERE user = :user AND reason = 'ClaimReward Minimize_Losses'",
                {{":user", gambler.Id}});
            const int extra = stats.Games + int(bonuses.value_or(0)) - gambler.Acknowledged;
            EXPECT_GE(extra, 0) << "lost";
            EXPECT_LE(extra, allowed) << "doubled, or refused and done";
            EXPECT_EQ(stats.Coins, GamblersCoins - 500 * stats.Games + 250 * bonuses.value_or(0));
            unacknowledged += extra;
        }
        return unacknowledged;
    }

    /// As the game does, also after a call that got no answer in time: a busy server may still be at it.
    void RetryAndCheck() {
        for (Gambler& gambler : Gamblers) {
            for (int tries = 1; !Next(gambler) && gambler.LastStatus == 0 && tries < MostTries; ++tries) {
            }
            EXPECT_EQ(gambler.LastStatus, 200);
        }
        CheckBooks(0);
    }

    void Audit() {
        EXPECT_THAT(Run("audit"), testing::FieldsAre(0, HasSubstr("agree")));
        if (IsOnSqlite())
            EXPECT_EQ(base::Sqlite(DataFolder / "pelvar.db").QueryText("PRAGMA integrity_check"), "ok");
    }

    /// Each stops at the first refusal, which must be one of `refusals`.
    void PlayUntilRefused(const testing::Matcher<int>& refusals) {
        Play();
        for (const Gambler& gambler : Gamblers) EXPECT_THAT(gambler.LastStatus, refusals);
        CheckBooks(0);
        EXPECT_EQ(Call(Gamblers[0], "GetUserInfo", {{"otherPlayerId", "bot001"}}).Status, 200);
    }

    std::vector<Gambler> Gamblers;
};

/// Kills as often as PELVAR_KILLS says.
TEST_F(Durability, AKillLosesNothingAcknowledgedAndDoublesNothing) {
    const char* setting = std::getenv("PELVAR_KILLS");
    const int kills = setting ? std::stoi(setting) : 5;
    std::minstd_rand random;
    int unacknowledged = 0;
    Install();
    std::optional<Serving> serving(*this);
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        {
            const auto playing = Play();
            std::this_thread::sleep_for(std::chrono::microseconds(20'000 + random() % 200'000));
            serving.reset();
        }
        for (const Gambler& gambler : Gamblers) EXPECT_EQ(gambler.LastStatus, 0);
        serving.emplace(*this);
        unacknowledged += CheckBooks(1);
        RetryAndCheck();
    }
    Audit();

    int calls = 0;
    for (const Gambler& gambler : Gamblers) calls += gambler.Acknowledged;
    std::printf("%d kills, %d calls, %d of them stored before a kill and acknowledged only on the retry\n",
                kills, calls, unacknowledged);
}

/// Many players spread behind three servers on one database, which run the daily and the weekly job
/// whenever they are due. One server after another is killed while they play and while a job may be under
/// way; its players go on with the next server, and the job is left to the others.
class SeveralServers : public Durability {
protected:
    static constexpr std::size_t Servers = 3;

    SeveralServers() : Durability(64) {
        Restart();
        Champion = NewPlayer("Champion");
        Server.reset();
    }

    bool AreJobsDone(server::Store& store) const {
        return store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = 'weekly'") >= ThisWeek() &&
               store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = 'daily'") >= Today();
    }

    void AwaitJobs() const {
        server::Store store(Served());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!AreJobsDone(store)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the jobs never ran";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// Puts the champion on the weekly board, and has both jobs due again at once.
    void MakeJobsDue() const {
        server::Store store(Served());
        store.Transact([&] {
            server::Boards(store).RecordWin(server::Player(store, Champion.Id), 1000);
            store.Sql.Execute("UPDATE jobs SET period = :last WHERE name = 'weekly'",
                              {{":last", ThisWeek() - 1}});
            store.Sql.Execute("UPDATE jobs SET period = :yesterday WHERE name = 'daily'",
                              {{":yesterday", Today() - 1}});
        });
    }

    int GoldenCount() const {
        server::Store store(Served());
        return int(store.Tree.Keys(server::Path("Leaderboards_V2") / server::Boards::GoldenLeaders).size());
    }

    /// Wins the weeks, and is none of the gamblers, whose coins are counted.
    TestPlayer Champion;
};

TEST_F(SeveralServers, AKillOfOneLosesNothingAcknowledgedDoublesNothingAndRunsEachJobOnce) {
    std::minstd_rand random;
    int unacknowledged = 0;
    Install();
    std::vector<std::optional<Serving>> serving(Servers);
    std::vector<std::string> urls(Servers);
    const auto start = [&](std::size_t server) {
        serving[server].emplace(*this, "--shared-database");
        urls[server] = Url;
    };
    for (std::size_t server = 0; server < Servers; ++server) start(server);
    for (std::size_t i = 0; i < Gamblers.size(); ++i) Gamblers[i].Server = urls[i % Servers];
    // The first start finds the week of the test's own clock over.
    AwaitJobs();
    const int goldenBefore = GoldenCount();

    const auto began = std::chrono::steady_clock::now();
    int calls = 0;
    const std::size_t kills = 2 * Servers;
    for (std::size_t kill = 0; kill < kills && !HasFailure(); ++kill) {
        const std::size_t killed = kill % Servers;
        const std::string gone = urls[killed];
        MakeJobsDue();
        {
            std::stop_source stop;
            const auto playing = Play(stop.get_token());
            std::this_thread::sleep_for(std::chrono::microseconds(300'000 + random() % 1'000'000));
            serving[killed].reset();
            stop.request_stop();
        }
        for (Gambler& gambler : Gamblers) {
            if (gambler.Server == gone) {
                EXPECT_EQ(gambler.LastStatus, 0);
                gambler.Server = urls[(killed + 1) % Servers];
            } else {
                // Never refused for the load alone.
                EXPECT_EQ(gambler.LastStatus, 200);
            }
        }
        unacknowledged += CheckBooks(1);
        RetryAndCheck();
        start(killed);
        AwaitJobs();
        EXPECT_EQ(GoldenCount() - goldenBefore, int(kill + 1)) << "each week closed once";
    }
    Audit();
    for (const Gambler& gambler : Gamblers) calls += gambler.Acknowledged;
    std::printf(
        "%zu kills, %zu players, %d calls, %d stored before a kill and acknowledged only on the retry, %lld "
        "s\n",
        kills, Gamblers.size(), calls, unacknowledged,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began)
                .count()));
}

/// Three servers that share the database, with a room on each, of which one is killed.
class Leases : public Program {
protected:
    Leases() {
        Restart();
        for (int i = 0; i < 3; ++i) Players.push_back(NewPlayer());
        Server.reset();
    }

    std::vector<TestPlayer> Players;
};

TEST_F(Leases, ADeadServersRoomsLeaveTheOtherLobbiesAndNoJoinIsSentThereOnceItsLeaseHasRunOut) {
    // On PostgreSQL a server renews its lease at each exchange of the rooms; on SQLite once a second, for
    // longer.
    const auto lease = TestDatabase::IsPostgres() ? 2000ms : 3400ms;
    std::optional<Serving> dying(std::in_place, *this, "--shared-database");
    const std::string gone = Url;
    const Serving living(*this, "--shared-database");
    const std::string alive = Url;
    const Serving watched(*this, "--shared-database");
    RoomSeat host(gone, Players[0]), other(alive, Players[1]), watcher(Url, Players[2]);
    const std::string room = host.Create(2, 1), otherRoom = other.Create(2, 2);
    ASSERT_TRUE(Eventually([&] {
        host.KeepAlive();
        other.KeepAlive();
        return watcher.Lists(room) && watcher.SentOnToJoin(room) == gone &&
               watcher.SentOnToSearch(1) == gone && watcher.SentOnToJoin(otherRoom) == alive;
    })) << "the rooms were never listed";

    dying.reset();
    const auto killed = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> unlisted;
    ASSERT_TRUE(Eventually([&] {
        other.KeepAlive();
        const auto asked = std::chrono::steady_clock::now();
        const bool listed = watcher.Lists(room);
        // As a player who was at the table comes back after the cut, and as one who looks for a table.
        const std::string rejoin = watcher.SentOnToJoin(room), search = watcher.SentOnToSearch(1);
        if (asked - killed > lease) {
            EXPECT_EQ(rejoin, "") << "a rejoin sent to a server whose lease has run out";
            EXPECT_EQ(search, "") << "a search sent to a server whose lease has run out";
        }
        if (!listed && !unlisted) unlisted = asked - killed;
        return !listed && rejoin.empty() && search.empty();
    })) << "the dead server's room is still listed";
    EXPECT_EQ(watcher.SentOnToJoin(otherRoom), alive) << "the living server's lease is its own";
    std::printf("The dead server's room left the lobby of another within %.2f s\n",
                std::chrono::duration<double>(*unlisted).count());
}

/// Customers of the store, of the cashier and of each other, each in a pair with the next, who run through
/// every kind of call that changes coins in turn and retry each as the game does, with the same key and
/// fields, until it is acknowledged. Before each start of the server the daily and the weekly job are due
/// again, with a winner on the weekly board.
class Kills : public Durability {
protected:
    enum class Kind {
        Stake,
        LossBonus,
        Powder,
        Payment,
        Gift,
        GiftClaim,
        DailyGift,
        Coupon,
        Registration,
        Count
    };
    static constexpr int Kinds = int(Kind::Count);
    static constexpr std::string_view Cup = "Kill_Cup";
    static constexpr std::string_view CouponCode = "kills";

    struct Pending {
        Kind Of;
        std::string Function;
        protocol::FormFields Fields;
    };

    struct Customer {
        TestPlayer Player;
        std::string PartnerId;
        std::array<int, Kinds> Acknowledged{};
        int Calls = 0;
        int Turn = 0;
        bool HasGivenToday = false;
        /// The call that waits for an answer, and the sandbox's transaction that waits to be credited.
        std::optional<Pending> Call;
        std::string Transaction;
        int LastStatus = 0;
    };

    Kills() {
        // SetUp skips these on PostgreSQL, but only after the fixture is built.
        if (!IsOnSqlite()) return;
        Store.Sql.Execute("UPDATE configuration SET value = :value WHERE key = 'Daily_Gift_Duration'",
                          {{":value", R"({"SegmentId": "01_Day", "TimeStamp": {"value": 1}})"}});
        server::Operator::AddCoupon(
            Store, std::string(CouponCode),
            {Pelvar::JDateTime::Now(), Pelvar::JDateTime::Now().AddDays(2), {{"Coins", 70}}});
        for (std::size_t i = 0; i < Customers.size(); ++i) {
            Customers[i] = {.Player = Gamblers[i], .PartnerId = Gamblers[(i + 1) % Gamblers.size()].Id};
        }
        GoldenBefore = GoldenCount(Store);
        Install();
        const fs::path cup = DataFolder.parent_path() / "cup.json";
        std::ofstream(cup) << base::ReplaceAll(
            base::ReadFile(base::AssetPath("seed/tournament.json")).value(), "Winter_Cup", std::string(Cup));
        EXPECT_EQ(Run("create-tournament '" + cup.string() + "' --starts-in 600 --hours 24").Status, 0);
        EXPECT_EQ(Run("open-tournament " + std::string(Cup)).Status, 0);
    }

    void SetUp() override {
        if (!IsOnSqlite()) GTEST_SKIP() << "These read the SQLite file as the server left it.";
    }

    static int GoldenCount(server::Store& store) {
        return int(store.Tree.Keys(server::Path("Leaderboards_V2") / server::Boards::GoldenLeaders).size());
    }

    /// While the server is down: makes the daily job due, and, unless the last close of the week is still to
    /// come, puts the first customer on the weekly board and makes the weekly job due.
    void MakeJobsDue() {
        server::Store store({.DataFolder = DataFolder});
        store.Sql.Execute("UPDATE jobs SET period = :yesterday WHERE name = 'daily'",
                          {{":yesterday", Today() - 1}});
        if (store.Sql.QueryInteger("SELECT period FROM jobs WHERE name = 'weekly'") < ThisWeek()) return;
        store.Transact([&] {
            const server::Player winner(store, Customers[0].Player.Id);
            server::Boards(store).RecordWin(winner, 1000);
            store.Sql.Execute("UPDATE jobs SET period = :last WHERE name = 'weekly'",
                              {{":last", ThisWeek() - 1}});
        });
        ++WeeksClosed;
    }

    bool AreJobsDone() const {
        return base::Sqlite(DataFolder / "pelvar.db")
                   .QueryInteger("SELECT period FROM jobs WHERE name = 'weekly'") >= ThisWeek();
    }

    void AwaitJobs() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!AreJobsDone()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the jobs never ran";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// The next call that is due for the customer, or the one that waits for its answer.
    Pending& Choose(Customer& customer, server::Store& store) {
        while (!customer.Call) {
            const Kind kind = Kind(customer.Turn++ % Kinds);
            const auto& done = customer.Acknowledged;
            switch (kind) {
                case Kind::Stake: customer.Call = {kind, "EnterGame", {{"tierId", "Tier_0"}}}; break;
                case Kind::LossBonus:
                    customer.Call = {
                        kind, "ClaimReward", {{"rewardId", "Minimize_Losses"}, {"tierId", "Tier_0"}}};
                    break;
                case Kind::Powder:
                    customer.Call = {
                        kind, "BuyItem", {{"itemType", "PowderBottles"}, {"itemId", "PowderBottle_Small_0"}}};
                    break;
                case Kind::Payment:
                    customer.Call = {kind, "IAPurchase", {{"productId", "pelvar_coins_1"}}};
                    break;
                case Kind::Gift:
                    if (!customer.HasGivenToday)
                        customer.Call = {kind, "SendGift", {{"playerId", customer.PartnerId}}};
                    break;
                case Kind::GiftClaim:
                    if (const auto& gifts = server::Player(store, customer.Player.Id).Stats.ReceivedGifts;
                        !gifts.empty()) {
                        customer.Call = {kind, "ClaimGift", {{"giftUid", gifts.front().GiftUid}}};
                    }
                    break;
                case Kind::DailyGift:
                    customer.Call = {kind, "ClaimRewardItems", {{"rewardId", "DailyGift"}}};
                    break;
                case Kind::Coupon:
                    if (done[int(kind)] == 0)
                        customer.Call = {kind, "ClaimCoupon", {{"couponId", std::string(CouponCode)}}};
                    break;
                case Kind::Registration:
                    if (done[int(kind)] == 0) {
                        customer.Call = {kind,
                                         "TournamentRegister",
                                         {{"tournamentId", std::string(Cup)},
                                          {"name", "Tester"},
                                          {"email", "tester@example.com"},
                                          {"phone", "123"}}};
                    }
                    break;
                case Kind::Count: break;
            }
        }
        return *customer.Call;
    }

    bool Next(Customer& customer, server::Store& store) {
        Pending& call = Choose(customer, store);
        if (call.Of == Kind::Payment && customer.Transaction.empty()) {
            const std::string paid = PayInSandbox(customer.Player, "pelvar_coins_1");
            if (std::ranges::all_of(paid, [](char c) { return c >= '0' && c <= '9'; })) {
                customer.LastStatus = std::stoi(paid);
                return false;
            }
            customer.Transaction = paid;
        }
        protocol::FormFields fields = call.Fields;
        if (call.Of == Kind::Payment)
            fields.emplace_back("purchaseInfo",
                                base::JsonValue().Set("TransactionId", customer.Transaction).Dump());
        customer.LastStatus =
            ServerTest::Call(customer.Player, call.Function, fields, std::to_string(customer.Calls)).Status;
        if (customer.LastStatus != 200) return false;
        ++customer.Acknowledged[int(call.Of)];
        ++customer.Calls;
        if (call.Of == Kind::Payment) customer.Transaction.clear();
        if (call.Of == Kind::Gift) customer.HasGivenToday = true;
        customer.Call.reset();
        return true;
    }

    /// Each plays until a call fails.
    std::vector<std::jthread> Play() {
        std::vector<std::jthread> threads;
        for (Customer& customer : Customers) {
            threads.emplace_back([this, &customer] {
                server::Store store({.DataFolder = DataFolder});
                for (int calls = 0; calls < 2000 && Next(customer, store);) ++calls;
            });
        }
        return threads;
    }

    /// Each call that took effect in the books, by the customer and by the kind, less those acknowledged:
    /// none may be missing, and at most `allowed` for each customer may be there unacknowledged.
    int CheckBooks(int allowed) {
        server::Store store({.DataFolder = DataFolder});
        const auto count = [&](const std::string& user, const std::string& reason) {
            return int(
                store.Sql
                    .QueryInteger("SELECT count(*) FROM ledger WHERE user = :user AND reason LIKE :reason",
                                  {{":user", user}, {":reason", reason}})
                    .value_or(0));
        };
        int unacknowledged = 0;
        for (const Customer& customer : Customers) {
            const std::string& id = customer.Player.Id;
            const std::array<std::string, Kinds> reasons{"EnterGame Tier_0",
                                                         "ClaimReward Minimize_Losses",
                                                         "BuyItem PowderBottle_Small_0",
                                                         "IAPurchase pelvar_coins_1",
                                                         "SendGift " + customer.PartnerId,
                                                         "ClaimGift %",
                                                         "ClaimRewardItems DailyGift",
                                                         "ClaimCoupon " + std::string(CouponCode),
                                                         "TournamentRegister " + std::string(Cup)};
            int extra = 0;
            for (int kind = 0; kind < Kinds; ++kind) {
                const int more = count(id, reasons[kind]) - customer.Acknowledged[kind];
                // A claim of a gift that a retry before has claimed already takes nothing, and is right.
                if (Kind(kind) != Kind::GiftClaim) EXPECT_GE(more, 0) << "lost: " << reasons[kind];
                extra += std::max(0, more);
            }
            EXPECT_LE(extra, allowed) << "doubled, or refused and done";
            unacknowledged += extra;

            const auto distinctClaims = store.Sql.QueryInteger(
                "SELECT count(DISTINCT reason) FROM ledger WHERE user = :user AND reason LIKE 'ClaimGift %'",
                {{":user", id}});
            EXPECT_EQ(distinctClaims, count(id, "ClaimGift %")) << "a gift claimed twice";
            const Customer& giver =
                *std::ranges::find(Customers, id, [](const Customer& each) { return each.PartnerId; });
            const int waiting = int(server::Player(store, id).Stats.ReceivedGifts.size());
            EXPECT_EQ(count(giver.Player.Id, "SendGift " + id), count(id, "ClaimGift %") + waiting)
                << "a gift lost or doubled";
        }
        const int golden = GoldenCount(store) - GoldenBefore;
        EXPECT_LE(golden, WeeksClosed) << "a week closed twice";
        EXPECT_GE(golden, WeeksClosed - 1) << "a week never closed";
        return unacknowledged;
    }

    void RetryAndCheck() {
        for (Customer& customer : Customers) {
            if (!customer.Call) continue;
            server::Store store({.DataFolder = DataFolder});
            for (int tries = 1; !Next(customer, store) && customer.LastStatus == 0 && tries < MostTries;
                 ++tries) {
            }
            EXPECT_EQ(customer.LastStatus, 200);
        }
        CheckBooks(0);
    }

    void StartAndKillAmidTheJobs(std::chrono::microseconds after) {
        test::ChildProcess program(
            "pelvar-server", {"--data-dir", DataFolder.string(), "--listen", "127.0.0.1:0", "--sandbox"},
            DataFolder.parent_path() / "killed.log");
        std::this_thread::sleep_for(after);
        program.Kill();
    }

    std::array<Customer, 8> Customers;
    int WeeksClosed = 0;
    int GoldenBefore = 0;
};

/// Kills as often as PELVAR_KILLS says.
TEST_F(Kills, AKillLosesNothingAcknowledgedAndDoublesNothing) {
    const char* setting = std::getenv("PELVAR_KILLS");
    const int kills = setting ? std::stoi(setting) : 5;
    std::minstd_rand random;
    int unacknowledged = 0, amidJobs = 0, jobsCutShort = 0, kill = 0;
    for (; kill < kills && !HasFailure(); ++kill) {
        MakeJobsDue();
        if (kill % 4 == 1) {
            StartAndKillAmidTheJobs(std::chrono::microseconds(random() % 400'000));
            ++amidJobs;
            jobsCutShort += !AreJobsDone();
            continue;
        }
        std::optional<Serving> serving(std::in_place, *this, "--sandbox");
        AwaitJobs();
        for (Customer& customer : Customers) customer.HasGivenToday = false;
        RetryAndCheck();
        {
            const auto playing = Play();
            std::this_thread::sleep_for(std::chrono::microseconds(50'000 + random() % 950'000));
            serving.reset();
        }
        for (const Customer& customer : Customers) EXPECT_EQ(customer.LastStatus, 0);
        unacknowledged += CheckBooks(1);
    }
    {
        const Serving serving(*this, "--sandbox");
        AwaitJobs();
        RetryAndCheck();
    }
    Audit();
    server::Store store({.DataFolder = DataFolder});
    EXPECT_EQ(std::ssize(store.Tree.Keys(server::Path("Leaderboards_V2") / server::Boards::GoldenLeaders)),
              WeeksClosed)
        << "each week that was closed is on the golden board once";

    int calls = 0;
    std::array<int, Kinds> byKind{};
    for (const Customer& customer : Customers) {
        calls += customer.Calls;
        for (int kind = 0; kind < Kinds; ++kind) byKind[kind] += customer.Acknowledged[kind];
    }
    std::printf(
        "%d kills, %d of them while starting (%d before the jobs were done), %d calls, %d of them stored "
        "before a kill and acknowledged only on the retry, %d weeks closed\n",
        kill, amidJobs, jobsCutShort, calls, unacknowledged, WeeksClosed);
    std::printf(
        "Acknowledged: %d stakes, %d loss bonuses, %d powder bottles, %d payments, %d gifts sent, %d "
        "claimed, "
        "%d daily gifts, %d coupons, %d registrations\n",
        byKind[0], byKind[1], byKind[2], byKind[3], byKind[4], byKind[5], byKind[6], byKind[7], byKind[8]);
}

TEST_F(Durability, AtAFileSizeLimitItRefusesAndStaysWhole) {
    if (!IsOnSqlite()) GTEST_SKIP() << "Of the SQLite file.";
    Install();
    const Serving serving(*this);
    const auto limitFiles = [&](rlim_t bytes) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min(bytes, limit.rlim_max);
        ASSERT_EQ(prlimit(serving.Process(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    limitFiles(1 << 20);
    // SQLite tells a short write as a full disk, and one refused outright as any other failure.
    PlayUntilRefused(testing::AnyOf(500, protocol::refusals::Storage::DiskFull));
    limitFiles(RLIM_INFINITY);
    RetryAndCheck();
    Audit();
}

TEST_F(Durability, OnAFullDiskItRefusesAndStaysWhole) {
    if (!IsOnSqlite()) GTEST_SKIP() << "Of the disk beneath the SQLite file.";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", DataFolder.c_str(), "tmpfs", 0, "size=16m") != 0) {
        GTEST_SKIP() << "This user may not mount a small disk.";
    }
    Install();
    std::optional<Serving> serving(*this);
    const auto leave = [&](std::uintmax_t bytes) {
        const std::uintmax_t available = fs::space(DataFolder).available;
        std::ofstream(DataFolder / "filler", std::ios::app) << std::string(available - bytes, 'x');
    };
    leave(1 << 20);
    PlayUntilRefused(protocol::refusals::Storage::DiskFull);

    leave(0);
    const std::string avatar = "/files/Thumbs/" + Gamblers[0].Id + ".jpg";
    const std::string bearer = "Authorization: Bearer " + Gamblers[0].Token;
    EXPECT_EQ(Send("PUT", avatar, base::Picture(300, 200).EncodeJpeg(), bearer).Status,
              protocol::refusals::Storage::DiskFull);
    EXPECT_EQ(Send("GET", avatar, {}, bearer).Status, 404);

    serving.emplace(*this);
    PlayUntilRefused(protocol::refusals::Storage::DiskFull);

    fs::remove(DataFolder / "filler");
    RetryAndCheck();
    Audit();
    umount2(DataFolder.c_str(), MNT_DETACH);
}

/// Three servers on a PostgreSQL cluster of the test's own, which it stops and starts again, while players
/// on each stake and claim and retry each call until it is acknowledged, as the game does. Run only with the
/// server's tests on PostgreSQL.
class DatabaseOutage : public Durability {
protected:
    static constexpr std::size_t Servers = 3;
    /// Longer than a server waits for another's word before it takes it for dead, and than a room's lease.
    static constexpr auto Outage = 30s;

    static void SetUpTestSuite() {
        if (!TestDatabase::IsPostgres()) return;
        Cluster = new test::PostgresCluster;
        // The suite's databases are made in this cluster, and the tests after it go back to the run's.
        OtherCluster = std::getenv("PELVAR_TEST_DATABASE");
        setenv("PELVAR_TEST_DATABASE", Cluster->Address().c_str(), 1);
    }
    static void TearDownTestSuite() {
        if (!Cluster) return;
        setenv("PELVAR_TEST_DATABASE", OtherCluster.c_str(), 1);
        delete std::exchange(Cluster, nullptr);
    }

    DatabaseOutage() : Durability(8 * Servers) {
        Restart();
        for (std::size_t i = 0; i < 2 * Servers; ++i)
            Seated.push_back(NewPlayer("Seated", StartingCoins, "198.51.100." + std::to_string(i + 1)));
        Server.reset();
    }

    void SetUp() override {
        if (!Cluster) GTEST_SKIP() << "Of PostgreSQL.";
    }

    void TearDown() override {
        if (HasFailure())
            std::printf("The servers' errors:\n%s", base::ReadFile(ServingLog()).value_or("").c_str());
        Durability::TearDown();
    }

    int Health(const std::string& url) const { return Send("GET", "/health", {}, {}, url).Status; }

    /// Each gambler plays on through refusals, trying a refused call again, until he is told to stop and
    /// his last call has been acknowledged.
    std::vector<std::jthread> PlayThrough(const std::stop_token& stop) {
        std::vector<std::jthread> threads;
        for (Gambler& gambler : Gamblers) {
            threads.emplace_back([this, &gambler, stop] {
                for (auto end = std::chrono::steady_clock::time_point::max();
                     !stop.stop_requested() || gambler.LastStatus != 200;) {
                    if (stop.stop_requested() && end == end.max())
                        end = std::chrono::steady_clock::now() + 1min;
                    if (std::chrono::steady_clock::now() > end) return;
                    if (!Next(gambler)) std::this_thread::sleep_for(20ms);
                }
            });
        }
        return threads;
    }

    bool EachHasPlayed(int calls, const std::vector<int>& before = {}) const {
        for (std::size_t i = 0; i < Gamblers.size(); ++i) {
            if (Gamblers[i].Acknowledged < calls + (before.empty() ? 0 : before[i])) return false;
        }
        return true;
    }

    static test::PostgresCluster* Cluster;
    static std::string OtherCluster;
    /// A host and a searcher on each server.
    std::vector<TestPlayer> Seated;
};

test::PostgresCluster* DatabaseOutage::Cluster = nullptr;
std::string DatabaseOutage::OtherCluster;

TEST_F(DatabaseOutage, ServersLoseNothingSayTheyCannotServeAndServeAgainWithoutARestart) {
    std::vector<std::optional<Serving>> serving(Servers);
    std::vector<std::string> urls;
    for (auto& server : serving) {
        server.emplace(*this, "--shared-database");
        urls.push_back(Url);
    }
    for (std::size_t i = 0; i < Gamblers.size(); ++i) Gamblers[i].Server = urls[i % Servers];
    // A room on each server, of a game type of its own, and a searcher on each who is sent to the others'.
    std::vector<std::unique_ptr<RoomSeat>> hosts, searchers;
    for (std::size_t i = 0; i < Servers; ++i) {
        hosts.push_back(std::make_unique<RoomSeat>(urls[i], Seated[i]));
        hosts.back()->Create(2, int(i) + 1);
        searchers.push_back(std::make_unique<RoomSeat>(urls[i], Seated[Servers + i]));
    }
    const auto searchesFindEveryRoom = [&] {
        for (const auto& host : hosts) host->KeepAlive();
        for (std::size_t i = 0; i < Servers; ++i) {
            for (std::size_t j = 0; j < Servers; ++j) {
                if (i != j && searchers[i]->SentOnToSearch(int(j) + 1) != urls[j]) return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(Eventually(searchesFindEveryRoom)) << "the rooms were never listed";

    const auto keepSeats = [&] {
        for (const auto* seats : {&hosts, &searchers}) {
            for (const auto& seat : *seats) seat->KeepAlive();
        }
    };

    std::stop_source stop;
    std::vector<std::jthread> playing = PlayThrough(stop.get_token());
    ASSERT_TRUE(Eventually([&] {
        keepSeats();
        return EachHasPlayed(3);
    }));

    const auto awaitHealth = [&](int status, const char* otherwise) {
        for (const std::string& url : urls) {
            EXPECT_TRUE(Eventually([&] {
                keepSeats();
                return Health(url) == status;
            })) << url
                << otherwise;
        }
    };
    Cluster->Stop();
    const auto stopped = std::chrono::steady_clock::now();
    awaitHealth(503, " still says it is healthy");
    const auto told = std::chrono::steady_clock::now() - stopped;
    while (std::chrono::steady_clock::now() < stopped + Outage) {
        keepSeats();
        std::this_thread::sleep_for(1s);
    }
    std::vector<int> before;
    for (const Gambler& gambler : Gamblers) before.push_back(gambler.Acknowledged);
    for (const std::string& url : urls) EXPECT_EQ(Health(url), 503) << url;

    Cluster->Start();
    const auto started = std::chrono::steady_clock::now();
    awaitHealth(200, " never served again");
    const auto healthy = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(Eventually([&] {
        keepSeats();
        return EachHasPlayed(3, before);
    })) << "calls still refused";
    stop.request_stop();
    playing.clear();
    for (const Gambler& gambler : Gamblers) EXPECT_EQ(gambler.LastStatus, 200);
    CheckBooks(0);
    // Every server lists the others' rooms again, which have not changed since before.
    EXPECT_TRUE(Eventually(searchesFindEveryRoom)) << "a server's rooms are no longer listed";
    // The test's own connection was cut too, and connects again after it has failed once.
    EXPECT_THROW(Store.Sql.QueryInteger("SELECT 1"), base::SqlError);
    EXPECT_EQ(Store.Sql.QueryInteger("SELECT 1"), 1);
    Audit();

    int calls = 0;
    for (const Gambler& gambler : Gamblers) calls += gambler.Acknowledged;
    std::printf(
        "%zu servers, %zu players, %d calls; every server said 503 %.1f s after the stop, and 200 %.1f s "
        "after the start\n",
        Servers, Gamblers.size(), calls, std::chrono::duration<double>(told).count(),
        std::chrono::duration<double>(healthy).count());
}

}  // namespace
