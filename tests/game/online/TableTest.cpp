/*
 * Starts a server process, reads its address from its first line of output, and steers the players
 * with text commands whose answers are read as JSON. Wait and Await are built on Slice, which
 * moves every running game by the same step; Await tests its condition between steps. A match goes
 * from StartMatch through AwaitFirstTurn to Shoot or Play, and ends with FinishMatch and
 * ExpectSettled. Those last two lean on earlier notes: the balance that GoHome stores and the time
 * that AwaitFirstTurn stores. TearDown stops the players before it audits the data and checks the
 * logs.
 */
#include "game/online/TableTest.h"

#include <fmt/format.h>

#include <iostream>
#include <thread>

#include "base/Files.h"
#include "base/Utf8.h"
#include "server/functions/Entry.h"

namespace test {
namespace {

constexpr double SliceSeconds = 0.2;

// Turn, scores and end must be equal, but positions only close, and a fallen puck's position is
// ignored.
bool AreAlike(const Json& one, const Json& other) {
    for (const char* key : {"turn", "scores", "ended"}) {
        if (one[key] != other[key]) return false;
    }
    for (int puck = 0; puck < TableTest::Pucks; ++puck) {
        const Json& a = one["discs"][puck];
        const Json& b = other["discs"][puck];
        if (a["fallen"] != b["fallen"]) return false;
        const auto apart = [&](const char* axis) { return a[axis].get<double>() - b[axis].get<double>(); };
        // The distance counts, not each axis: 0.03 and 0.04 apart is 0.05 and passes, while 0.08
        // on both axes is about 0.11 and fails.
        if (a["fallen"] == false && std::hypot(apart("x"), apart("y")) > 0.1) return false;
    }
    return true;
}

}  // namespace

TableTest::TableTest(const std::vector<std::string>& serverOptions)
    : _serverArguments{"--listen", "127.0.0.1:0"} {
    const std::vector<std::string> store = StoreArguments();
    _serverArguments.insert(_serverArguments.end(), store.begin(), store.end());
    _serverArguments.insert(_serverArguments.end(), serverOptions.begin(), serverOptions.end());
    Server.emplace("pelvar-server", _serverArguments, _folder.Path() / "server.log");
    // "Listening on URL", and maybe a note after it.
    _url = base::Split(base::Trim(Server->ReadLine()), ' ').at(2);
    _urls.push_back(_url);
}

std::vector<std::string> TableTest::StoreArguments() const {
    std::vector<std::string> arguments{"--data-dir", ServerFolder().string()};
    if (!_database.Address().empty()) arguments.insert(arguments.end(), {"--database", _database.Address()});
    return arguments;
}

void TableTest::AddServers(int count) {
    for (int added = 0; added < count; ++added) {
        // The first server logs to server.log, so the first one added here gets server2.log.
        // TeardDown builds the names by the same rule.
        const std::string log = "server" + std::to_string(MoreServers.size() + 2) + ".log";
        ChildProcess& server =
            MoreServers.emplace_back("pelvar-server", _serverArguments, _folder.Path() / log);
        _urls.push_back(base::Split(base::Trim(server.ReadLine()), ' ').at(2));
    }
}

void TableTest::TearDown() {
    for (Device& player : Players) {
        EXPECT_TRUE(player.Quit());
        const std::string log = player.Log();
        // Only the last 1500 characters are shown. The minimum keeps the start from going below
        // zero: a log of 200 starts at 0.
        if (HasFailure())
            std::cout << "--- A player's log:\n"
                      << log.substr(log.size() - std::min<std::size_t>(log.size(), 1500));
    }
    Players.clear();
    std::vector<std::string> arguments = StoreArguments();
    // The audit gets the same store arguments as the servers, so it looks at the data they wrote.
    arguments.insert(arguments.begin(), "audit");
    ChildProcess audit("pelvar-server", arguments, _folder.Path() / "server.log");
    EXPECT_EQ(audit.Finish(), 0);
    // ReadFile gives an optional, so a missing log fails here just as one with text in it does.
    EXPECT_EQ(base::ReadFile(_folder.Path() / "server.log"), "");
    for (std::size_t server = 0; server < MoreServers.size(); ++server) {
        const std::string log = "server" + std::to_string(server + 2) + ".log";
        EXPECT_EQ(base::ReadFile(_folder.Path() / log), "") << log;
    }
}

void TableTest::AddPlayers(int count, const std::vector<std::string>& options) {
    const std::size_t first = Players.size();
    for (int added = 0; added < count; ++added) {
        const std::string number = std::to_string(Players.size() + 1);
        // Servers are dealt out in turn: with two of them, players 1, 2 and 3 get the first, the
        // second and the first. Servers added later get none of the players already here. The
        // player's number is also the seed, so seeds differ between players but not between runs.
        std::vector<std::string> arguments{"--server", _urls[Players.size() % _urls.size()], "--seed",
                                           number};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // A deque keeps its elements in place when it grows at the end, so references to earlier
        // players, and the pointers in Gone, stay valid.
        Players.emplace_back(std::move(arguments), _folder.Path() / ("player" + number + ".log"));
    }
    GoHome(first);
}

void TableTest::AddPlayerHere() {
    Players.emplace_back(driver::DriverOptions{.Game = {.Server = _url}});
    GoHome(Players.size() - 1);
}

void TableTest::GoHome(std::size_t firstPlayer) {
    const std::string command = "run " + base::AssetPath("../tests/flows/home.drive").string();
    // All are asked before any answer is read, so the games go through the flow at the same time.
    for (std::size_t player = firstPlayer; player < Players.size(); ++player) Players[player].Ask(command);
    for (std::size_t player = firstPlayer; player < Players.size(); ++player) Players[player].Answer();
    // One balance stands for all: ExpectSettled measures each player against the last one's, so
    // they must start with equal coins.
    _startingCoins = Players.back().Stored("ProfileStats/Coins");
}

void TableTest::Queue(Device& player, const std::string& mode) {
    JoinRoom(player, [&] {
        player.Do("tap PlayOnline");
        player.Do("until " + mode);
        player.Do("tap " + mode);
        player.Do("until TableChooser");
        while (player.Shows("PreviousTable")) player.Do("tap PreviousTable");
        // PreviousTable is no longer shown, so the chooser stands at its first table.
        player.Do("until PlayTable0");
        player.Do("tap PlayTable0");
    });
}

void TableTest::StartMatch(const std::string& mode) {
    for (Device* player : Seated()) Queue(*player, mode);
    AwaitFirstTurn();
}

void TableTest::JoinRoom(Device& player, const std::function<void()>& join) {
    const Json before = player.Do("room")["room"];
    join();
    Await("a room", [&] {
        const Json room = player.Do("room")["room"];
        // After an earlier match the old room may still be reported, so a room counts only if it
        // differs from the one seen before joining.
        return !room.is_null() && room != before;
    });
}

void TableTest::AwaitFirstTurn() {
    // Balances are noted before the match is awaited. One read after the stake had gone would make
    // the wait below look for a second stake: from 1500 it must see 1000 or less.
    std::vector<std::pair<Device*, std::int64_t>> before;
    for (Device* player : Seated())
        before.emplace_back(player, player->Stored("ProfileStats/Coins").get<std::int64_t>());
    for (Device* player : Seated()) AwaitElement(*player, "MatchBar");
    Device& master = *Seated().front();
    AwaitElement(master, "SkipPowder");
    master.Do("tap SkipPowder");
    AwaitTurn();
    // The least time of a match counts from the server's taking of the stakes, which may come after the first
    // turn.
    for (const auto& [player, coins] : before) {
        Await("the stakes", [&, player = player, coins = coins] {
            return player->Stored("ProfileStats/Coins").get<std::int64_t>() <= coins - Stake;
        });
    }
    // Noted once every balance has dropped, so it errs on the late side and AwaitLeastMatchTime
    // does not wait too short.
    _staked = std::chrono::steady_clock::now();
}

std::vector<Device*> TableTest::Seated() {
    std::vector<Device*> seated;
    for (Device& player : Players) {
        // A player who leaves the table with his game still running must be put into Gone, or the
        // waits would go on asking for his board. The order of Players is kept, so the front is
        // the master.
        if (player.IsRunning() && std::ranges::count(Gone, &player) == 0) seated.push_back(&player);
    }
    return seated;
}

void TableTest::Slice() {
    const auto start = std::chrono::steady_clock::now();
    for (Device& player : Players) {
        if (!player.IsRunning()) continue;
        // Either way two answers are due for each player; with Pace, `wait 0` merely takes the
        // place of the round trip. Players in Gone are moved along too.
        player.Ask(Pace ? "wait 0" : "sync");
        player.Ask(fmt::format("wait {}", SliceSeconds));
    }
    for (Device& player : Players) {
        if (player.IsRunning()) player.Answer(), player.Answer();
    }
    // With a pace of 200 ms, a slice that took 50 sleeps for 150, and one that took 300 does not
    // sleep.
    if (Pace) std::this_thread::sleep_until(start + *Pace);
}

void TableTest::Wait(double seconds) {
    // Rounds up to whole slices: 0.5 seconds takes three of them, 0.6 in all.
    for (double passed = 0; passed < seconds; passed += SliceSeconds) Slice();
}

double TableTest::Await(const std::string& what, const std::function<bool()>& condition, double limit) {
    for (double passed = 0; passed <= limit; passed += SliceSeconds) {
        // The condition is tested before any time passes, so the result may be 0. Game time that
        // the condition's own commands use up is not counted.
        if (condition()) return passed;
        Slice();
    }
    throw driver::Failure(what + " did not come");
}

void TableTest::AwaitInRealTime(const std::string& what, const std::function<bool()>& condition,
                                std::chrono::seconds limit) {
    // The condition is tested before the clock, so one that comes true during the last slice still
    // counts.
    for (const auto end = std::chrono::steady_clock::now() + limit; !condition(); Slice()) {
        if (std::chrono::steady_clock::now() > end) throw driver::Failure(what + " did not come");
    }
}

void TableTest::AwaitElement(Device& player, const std::string& element, double limit) {
    Await(element, [&] { return player.Shows(element); }, limit);
    // Time to slide in.
    Wait(0.6);
}

Device* TableTest::AwaitTurn() {
    Device* shooter = nullptr;
    const auto isDecided = [&] {
        for (Device* player : Seated()) {
            const Json board = player->Do("board");
            if (board["ready"] == true) shooter = player;
            // A board that has ended stops the wait with the shooter still null, which is how
            // callers learn that the match is over.
            if (shooter || board["ended"] == true) return true;
        }
        return false;
    };
    // Bots may have many turns in a row.
    Await("a player's turn", isDecided, 400);
    AwaitAgreement();
    return shooter;
}

void TableTest::AwaitAgreement() {
    // Kept outside the lambda so that the failure below can print the last boards compared.
    std::vector<Json> boards;
    const auto agree = [&] {
        boards.clear();
        for (Device* player : Seated()) boards.push_back(player->Do("board"));
        // Each board is compared with the first only, so two others may be up to 0.2 apart. With
        // nobody seated this holds at once.
        return std::ranges::all_of(boards,
                                   [&](const Json& board) { return AreAlike(board, boards.front()); });
    };
    try {
        Await("agreement", agree, 8);
    } catch (const driver::Failure&) {
        throw driver::Failure("the devices disagree: " + Json(boards).dump());
    }
}

Device* TableTest::Shoot() {
    for (Device* shooter = nullptr; (shooter = AwaitTurn()); Slice()) {
        // No shot was made, so the loop moves on a slice and finds out anew whose turn it is.
        if (shooter->Do("autoplay 0.01")["shots"] == 0) continue;
        Slice();
        return shooter;
    }
    return nullptr;
}

void TableTest::Play(int shots) {
    while (shots > 0 && Shoot()) --shots;
}

// By the server's own clock. The games stand still meanwhile.
void TableTest::AwaitLeastMatchTime() const {
    // Returns at once if that time has passed, and also if AwaitFirstTurn never ran, as the noted
    // time is then the clock's zero.
    std::this_thread::sleep_until(_staked + server::Entry::LeastMatchTime);
}

void TableTest::FinishMatch() {
    AwaitLeastMatchTime();
    // Goes round again if the match outlasts a shot; a null shooter ends it.
    while (Device* shooter = Shoot()) {
        // The queen is puck 0, so she goes first and the next one covers her.
        for (int puck = 0; puck < Pucks; ++puck) {
            if (shooter->Do("board")["discs"][puck]["fallen"] == true) continue;
            shooter->Do(fmt::format("place {} 12.3 12.3", puck));
            // Moves the shooter's game alone, and lets one puck go down before the next is placed.
            // All 19 take at most 0.57 seconds, which must fit into the shot.
            shooter->Do("wait 0.03");
        }
    }
    for (Device* player : Seated()) AwaitElement(*player, "ResultsContinue");
}

void TableTest::ExpectSettled(Device& player, bool won) {
    EXPECT_EQ(player.Shows("ResultsWin"), won);
    // From 2000 coins a winner ends with 2500 and a loser with 1500.
    EXPECT_EQ(player.Stored("ProfileStats/Coins"), _startingCoins - Stake + (won ? Prize : 0));
    const std::string userId = player.Do("whoami")["uid"];
    const Json score = player.Do("db get Leaderboards_V2/WeeklyCoins/" + userId + "/1")["value"];
    // A player with no row on the board counts as 0, which is right for a loser.
    EXPECT_EQ(score.is_null() ? 0 : score.get<int>(), won ? Prize : 0);
    for (const std::string& line : base::Split(player.Log(), '\n')) {
        // A new player is told that he has no friends to notify.
        if (line.find("NotifyFriends") == std::string::npos)
            EXPECT_FALSE(line.starts_with("error: ")) << line;
    }
}

}  // namespace test
