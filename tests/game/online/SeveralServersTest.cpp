// Players of one world on different servers of one database.
#include <algorithm>
#include <thread>

#include "base/Sqlite.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

using namespace std::chrono_literals;

class SeveralServers : public TableTest {
protected:
    SeveralServers() : TableTest({"--shared-database"}) { AddServers(2); }

    /// Until the other servers can know of the first one's rooms.
    void AwaitListedRoom() {
        base::Sqlite database(ServerFolder() / "pelvar.db");
        const auto listed = [&] {
            return database.QueryInteger("SELECT count(*) FROM rooms").value_or(0) > 0;
        };
        for (const auto end = std::chrono::steady_clock::now() + 30s; !listed();) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "No room was listed.";
            std::this_thread::sleep_for(10ms);
        }
        // The others read the list a few times a second.
        std::this_thread::sleep_for(500ms);
    }
};

TEST_F(SeveralServers, PlayersOfTwoServersMeetAtATableOfOneAndArePaidByTheirOwn) {
    AddPlayers(2);
    Queue(Players[0], "ModeTwoPlayers");
    AwaitListedRoom();
    Queue(Players[1], "ModeTwoPlayers");
    AwaitFirstTurn();
    Play(4);
    FinishMatch();
    const std::vector<int> scores = Players[0].Do("board")["scores"];
    for (std::size_t seat = 0; seat < Players.size(); ++seat)
        ExpectSettled(Players[seat], scores.at(seat) == std::ranges::max(scores));
}

}  // namespace
}  // namespace test
