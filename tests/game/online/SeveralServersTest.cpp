// Players of one world on different servers of one database.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "base/Files.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "game/foundation/GameStatics.h"
#include "game/online/SpeechInput.h"
#include "game/online/TableTest.h"
#include "hosted/Backend.h"
#include "hosted/rooms/ServerTransport.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// Seats players of different servers at one table while the servers share a database. The first
// player queues and gets a room on his server; AwaitListedRoom then holds the second back until
// his own server lists that room, so that his random join can be sent on to it. One test plays the
// match out and checks how each player is settled, the other checks that speech gets across in the
// room's voice channel.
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
                // An earlier yes is kept, since a later list may carry other changes only. A room
                // counts if it is not being removed and names a server other than the one at
                // `url`.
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
            // Room events are handed over by the dispatcher, so without draining it here `listed`
            // would stay false until the time is up.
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
    // Each player with the highest score passes true, so a tie has several: 12 and 9 give true and
    // false, 9 and 9 give true twice.
    for (std::size_t seat = 0; seat < Players.size(); ++seat)
        ExpectSettled(Players[seat], scores.at(seat) == std::ranges::max(scores));
}

TEST_F(SeveralServers, APlayerSentToAnotherServersRoomSpeaksAndIsHeardThere) {
    // The first player's room is on his server; the second, whose microphone hears speech, is sent there.
    base::TemporaryFolder files;
    const auto speech = files.Path() / "speech.wav";
    WriteSpeech(speech, 120);
    const auto silence = files.Path() / "silence.raw";
    std::ofstream(silence).put('\0');
    // The order of starting fixes the roles: the first becomes Players[0], the listener, and the
    // second Players[1], the talker.
    WithSoundDevice(silence, [this] { AddPlayers(1); });
    WithSoundDevice(speech, [this] { AddPlayers(1); });
    Device& listener = Players[0];
    Device& talker = Players[1];
    Queue(listener, "ModeFreeForAll");
    listener.Do("voice vip");
    AwaitListedRoom(Urls().at(1));
    Queue(talker, "ModeFreeForAll");
    talker.Do("voice vip");
    AwaitFirstTurn();

    const std::string talkerId = talker.Do("whoami")["uid"];
    Await("both in the room's channel", [&] {
        const Json heard = listener.Do("voice");
        const Json spoke = talker.Do("voice");
        // Two players without a channel could both hold null and compare equal, so a string is
        // required first.
        return heard["channel"].is_string() && heard["channel"] == spoke["channel"];
    });
    AwaitInRealTime("speech from the other server's player", [&] {
        const Json heard = listener.Do("voice")["heard"];
        // The talker has no entry until something of his is heard, so the key is looked for before
        // its packets are read. More than 25 packets means a stream, not a stray one.
        return heard.contains(talkerId) && heard[talkerId]["packets"].get<int>() > 25;
    });
}

}  // namespace
}  // namespace test
