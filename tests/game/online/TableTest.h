#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "base/TemporaryFolder.h"
#include "game/online/Device.h"
#include "support/TestDatabase.h"

namespace test {

/// Players in processes of their own, at one table of a real `pelvar-server`.
///
/// Their clocks move together, a slice at a time, and each slice starts with a round trip to the server. So a
/// run takes as long as the machine needs, and a slow machine changes little of what the game sees.
class TableTest : public testing::Test {
public:
    /// The queen is puck 0.
    static constexpr int Pucks = 19;

protected:
    static constexpr int Stake = 500;
    static constexpr int Prize = 1000;

    /// `serverOptions` go to the server after its address and folder.
    explicit TableTest(const std::vector<std::string>& serverOptions = {});
    void TearDown() override;

    /// More servers on the same data folder, with the same options. Players are spread over all of them.
    void AddServers(int count);
    /// New guests, on the home screen when this returns.
    void AddPlayers(int count, const std::vector<std::string>& options = {});
    /// The same, inside this process.
    void AddPlayerHere();
    /// Takes the player to the waiting room of the cheapest table, by that button of the mode picker, and
    /// returns once he is in a room.
    void Queue(Device& player, const std::string& mode);
    /// Queues all in order, so that the first is the master, and returns at the first turn.
    void StartMatch(const std::string& mode);
    /// Runs `join` and waits until it has put the player into a room: one looking for a room at the same
    /// moment as another would not see it, and the two would each make one of their own.
    void JoinRoom(Device& player, const std::function<void()>& join);
    void AwaitFirstTurn();

    void Wait(double seconds);
    /// Gives the game time that it took. Throws after `limit` seconds of it.
    double Await(const std::string& what, const std::function<bool()>& condition, double limit = 60);
    void AwaitElement(Device& player, const std::string& element, double limit = 60);
    /// For what comes in real time, as speech from a sound device does, however fast the game's clock runs.
    void AwaitInRealTime(const std::string& what, const std::function<bool()>& condition,
                         std::chrono::seconds limit = std::chrono::seconds(60));

    /// Waits until one of the players may shoot, and then until all see the same. Null if the match has
    /// ended.
    Device* AwaitTurn();
    void AwaitAgreement();
    /// Whoever is on turn makes his best shot, which is under way on return. Null if the match has ended.
    Device* Shoot();
    /// Real shots, until that many are made or the match has ended.
    void Play(int shots);
    /// The server pays no win for a match that ends sooner than a real one can, and these end much sooner.
    void AwaitLeastMatchTime() const;
    /// During the next shot, what is left is put into a pocket; returns when all show the results.
    void FinishMatch();
    /// Checks the player's balance and board row against one paid match, won or lost.
    void ExpectSettled(Device& player, bool won);

    /// The server's data folder, for the operator's commands. On PostgreSQL (when the suite is given one, as
    /// the server's tests are) the tables are in the database instead, which `StoreArguments` names too.
    std::filesystem::path ServerFolder() const { return _folder.Path() / "server"; }
    /// What a server or an operator's command is told of where the data is.
    std::vector<std::string> StoreArguments() const;
    const std::string& Url() const { return _url; }
    /// Of every server, the first's first.
    const std::vector<std::string>& Urls() const { return _urls; }
    /// A folder of the test's own, removed with it.
    std::filesystem::path Folder() const { return _folder.Path(); }

    /// Those whose game is running and who have not left the table.
    std::vector<Device*> Seated();

    std::deque<Device> Players;
    std::vector<const Device*> Gone;
    std::optional<ChildProcess> Server;
    std::deque<ChildProcess> MoreServers;
    /// When set, slices take at least this long and make no round trip, so that a line's delay is felt.
    std::optional<std::chrono::milliseconds> Pace;

private:
    void Slice();
    void GoHome(std::size_t firstPlayer);

    base::TemporaryFolder _folder;
    TestDatabase _database;
    std::vector<std::string> _serverArguments;
    std::string _url;
    /// Of every server, the first's first.
    std::vector<std::string> _urls;
    std::int64_t _startingCoins = 0;
    /// When the stakes of the match were paid, about.
    std::chrono::steady_clock::time_point _staked;
};

}  // namespace test
