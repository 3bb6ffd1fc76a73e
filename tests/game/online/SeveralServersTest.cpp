// Players of one world on different servers of one database.
#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "game/foundation/GameStatics.h"
#include "game/online/TableTest.h"
#include "hosted/Backend.h"
#include "hosted/rooms/ServerTransport.h"

namespace test {
namespace {

using namespace std::chrono_literals;

class SeveralServers : public TableTest {
protected:
    SeveralServers() : TableTest({"--shared-database"}) { AddServers(2); }

    /// Until a guest in the default lobby of that server is told of a room that another server holds, so that
    /// a random join there can be sent on to it.
    void AwaitListedRoom(const std::string& url) {
        using namespace hosted;
        Backend watcher({.ServerUrl = url, .StateFolder = Folder() / "watcher"});
        const auto settle = [] {
            engine::PendingWork::WaitUntilIdle(30s);
            engine::Dispatcher::Drain();
        };
        watcher.Auth.SignInAnonymously({});
        settle();
        ASSERT_TRUE(watcher.Auth.CurrentUser()) << "The watcher could not sign in.";
        const std::string id = watcher.Auth.CurrentUser()->UserId;
        bool listed = false;
        const auto transport = ServerTransport::Over(watcher.Connection)([&](RoomEvent event) {
            if (const auto* list = std::get_if<room_event::RoomList>(&event)) {
                listed |= std::ranges::any_of(list->Changed, [&](const protocol::RoomInfo& room) {
                    return !room.RemovedFromList && !room.Server.empty() && room.Server != url;
                });
            }
        });
        transport->Send(room_request::Connect{Pelvar::GameStatics::OnlineVersion, id,
                                              fmt::format(R"({{"UserId":"{}"}})", id)});
        transport->Send(room_request::JoinLobby{});
        for (const auto end = std::chrono::steady_clock::now() + 30s; !listed;) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "No room of another server was listed.";
            std::this_thread::sleep_for(10ms);
            engine::Dispatcher::Drain();
        }
    }
};

TEST_F(SeveralServers, PlayersOfTwoServersMeetAtATableOfOneAndArePaidByTheirOwn) {
    AddPlayers(2);
    Queue(Players[0], "ModeTwoPlayers");
    AwaitListedRoom(Urls().at(1));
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
