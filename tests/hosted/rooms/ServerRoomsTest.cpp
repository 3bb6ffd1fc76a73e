// The server's room service, through real sockets.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <deque>
#include <thread>

#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "hosted/Backend.h"
#include "hosted/rooms/ServerTransport.h"
#include "protocol/Database.h"
#include "server/Server.h"
#include "server/accounts/Bans.h"
#include "support/GuestDevice.h"

namespace {

using namespace hosted;
using namespace room_event;
using namespace room_request;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Waits for the work first and drains afterwards, because work that ends may leave callbacks
// behind for the dispatcher to run.
void Settle() {
    engine::PendingWork::WaitUntilIdle(30s);
    engine::Dispatcher::Drain();
}

// One player's connection to the room service. Events pile up in _heard until a test takes them
// out by kind, so each one is seen once, and kinds not asked for stay for later.
class Client : public test::GuestDevice {
public:
    using GuestDevice::GuestDevice;

    // The two ids are separate so that a test can make them disagree. Calling it again replaces
    // the transport but keeps the events heard so far.
    void ConnectAs(const std::string& userId, const std::string& nickNameId,
                   const std::string& version = "1") {
        // The callback holds this, so a Client must stay where it was built. The fixtures keep
        // theirs in a deque, which does not move its elements when it grows at the end.
        _transport =
            ServerTransport::Over(Device.Connection)([this](RoomEvent event) { _heard.push_back(event); });
        Send(Connect{version, userId, fmt::format(R"({{"UserId":"{}"}})", nickNameId)});
    }

    /// Returns when the server has acted on it.
    Client& Send(const RoomRequest& request) {
        _transport->Send(request);
        return CatchUp();
    }

    /// The events of that kind since they were last asked for.
    template <class Event>
    std::vector<Event> Heard() {
        CatchUp();
        std::vector<Event> events;
        // The predicate copies a wanted event before it is removed; the others keep their order.
        std::erase_if(_heard, [&](const RoomEvent& event) {
            if (const auto* wanted = std::get_if<Event>(&event)) events.push_back(*wanted);
            return std::holds_alternative<Event>(event);
        });
        return events;
    }

    /// Nothing if the request led into a room.
    std::optional<RoomError> Try(const RoomRequest& request) {
        // Takes the first failure not yet read. One left over from an earlier Send would be
        // mistaken for the answer to this request.
        const auto failures = Send(request).Heard<JoinFailed>();
        return failures.empty() ? std::nullopt : std::optional(failures.at(0).Code);
    }

    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const Called& event : Heard<Called>()) {
            // A call that was buffered and is delivered to a later player is marked "again", for
            // example "bob's by 2 again".
            calls.push_back(
                fmt::format("{} by {}{}", event.Call.Method, event.Sender, event.Replayed ? " again" : ""));
        }
        return calls;
    }

    /// Unlike the others, this waits for nothing else that the server has to do.
    bool ReachesWithin(std::chrono::seconds limit, const Call& call, const Client& other) {
        // Any new event at the other client counts, not just this call, so he must have caught up
        // before.
        const std::size_t heard = other._heard.size();
        _transport->Send(call);
        for (const auto end = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(2ms);
            engine::Dispatcher::Drain();
            if (other._heard.size() > heard) return true;
        }
        return false;
    }

private:
    Client& CatchUp() {
        Device.Connection.AfterIncoming([] {});
        Settle();
        return *this;
    }

    std::unique_ptr<RoomTransport> _transport;
    std::vector<RoomEvent> _heard;
};

// Gives each test a server and a folder of its own. The order of the members matters: the server's
// settings are made from the folder, and the clients, declared last, are destroyed before the
// server they are connected to.
class ServerRooms : public testing::Test {
protected:
    /// Clients of one name are the same user.
    Client& Add(const std::string& name, const std::string& version = "1") {
        // The name is the device folder, where the sign-in is kept, so a second client of that
        // name is a second connection of one user. References returned earlier stay valid as more
        // clients are added.
        Client& client = _clients.emplace_back(_server.Url(), _folder.Path() / name);
        client.ConnectAs(client.Id, client.Id, version);
        return client;
    }

    std::filesystem::path ServerFolder() const { return _folder.Path() / "server"; }

    std::filesystem::path DatabaseFile() const { return _folder.Path() / "server" / "pelvar.db"; }

private:
    base::TemporaryFolder _folder;
    server::Server _server{{.DataFolder = ServerFolder()}};
    std::deque<Client> _clients;
};

TEST_F(ServerRooms, NobodyConnectsUnderAnothersName) {
    Client& ann = Add("ann");
    Client& bob = Add("bob");
    // Also takes the event out, so that the empty list below speaks only of the three attempts
    // that follow.
    EXPECT_THAT(bob.Heard<Connected>(), SizeIs(1));
    // Three attempts: under another's id, under his own id with another's in the nickname, and
    // with no id after signing out. Each must end in a Disconnected.
    bob.ConnectAs(ann.Id, ann.Id);
    bob.ConnectAs(bob.Id, ann.Id);
    bob.Device.Auth.SignOut();
    bob.ConnectAs("", "");
    EXPECT_THAT(bob.Heard<Connected>(), IsEmpty());
    EXPECT_THAT(bob.Heard<Disconnected>(), SizeIs(3));
}

TEST_F(ServerRooms, ABanPutsAPlayerOutAndKeepsHimOutUntilItIsLifted) {
    // Tries up to 200 times with 50 ms between, so about ten seconds at least before it gives up.
    const auto eventually = [](const auto& condition) {
        for (int tries = 0; tries < 200; ++tries, std::this_thread::sleep_for(50ms)) {
            if (condition()) return true;
        }
        return false;
    };
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room"}});
    Client& bob = Add("bob").Send(JoinRoom{"room"});
    const auto getsIn = [&] {
        // Throws away any earlier Connected, such as the one from Add, which would otherwise pass
        // for a success.
        bob.Heard<Connected>();
        bob.ConnectAs(bob.Id, bob.Id);
        return !bob.Heard<Connected>().empty();
    };
    // A second store on the server's own folder. The running server is not told of the ban and has
    // to notice it, hence the waiting.
    server::Store store({.DataFolder = ServerFolder()});
    server::Bans(store).Add(server::Bans::Kind::Player, bob.Id, {}, "");
    EXPECT_TRUE(eventually([&] { return !ann.Heard<PlayerLeft>().empty(); }));
    EXPECT_FALSE(getsIn());
    // A fresh connection of the same user is refused as well: the ban holds for the player, not
    // for one connection.
    EXPECT_THAT(Add("bob").Heard<Connected>(), IsEmpty());

    server::Bans(store).Remove(server::Bans::Kind::Player, bob.Id);
    EXPECT_TRUE(eventually(getsIn));
}

TEST_F(ServerRooms, ARoomTakenOffTheListLetsOnlyItsOwnPlayersBackIn) {
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room", .MaxPlayers = 2}});
    Client& bob = Add("bob").Send(JoinRoom{"room"});
    ann.Send(ChangeRoom{.IsVisible = false});
    bob.Send(LeaveRoom{});
    // Hidden once with Bob inside and once after he left. Neither may cost him his way back, while
    // a stranger gets Closed although a place is free.
    ann.Send(ChangeRoom{.IsVisible = false});
    EXPECT_EQ(Add("stranger").Try(JoinRoom{"room"}), RoomError::Closed);
    EXPECT_EQ(bob.Try(JoinRoom{"room"}), std::nullopt);
}

// The code stays on the server: the list and every byte that a lobby hears tell only that there is one.
TEST_F(ServerRooms, ARoomWithACodeTakesOnlyItsCodeOrItsGrant) {
    Client& watcher = Add("watcher").Send(JoinLobby{"VIP"});
    // Drops the list sent on entering the lobby, so that just the new room's is counted below.
    watcher.Heard<RoomList>();
    Client& ann = Add("ann").Send(JoinLobby{"VIP"});
    ann.Send(CreateRoom{
        {.Name = "private", .Properties = {{"Type", 1}}, .LobbyProperties = {"Type"}, .Code = "4821"}});
    const std::string grant = ann.Heard<JoinedRoom>().at(0).State.Grant;
    EXPECT_GE(grant.size(), 16u);
    const auto lists = watcher.Heard<RoomList>();
    ASSERT_THAT(lists, SizeIs(1));
    EXPECT_TRUE(lists[0].Changed.at(0).HasCode);
    // Searches the encoded message rather than its fields, so the code would be found wherever it
    // was put.
    EXPECT_EQ(protocol::Encode(RoomEvent(lists[0])).find("4821"), std::string::npos);

    Client& bob = Add("bob").Send(JoinLobby{"VIP"});
    EXPECT_EQ(bob.Try(JoinRandomRoom{{{"Type", 1}}}), RoomError::NoMatch) << "never at random";
    // Naming the room without a code gets the same answer as a wrong code. Two wrong answers do
    // not yet shut Bob out: the right code works next.
    EXPECT_EQ(bob.Try(JoinRoom{"private"}), RoomError::WrongCode);
    EXPECT_EQ(bob.Try(JoinRoom{"private", {}, "1234"}), RoomError::WrongCode);
    EXPECT_EQ(bob.Try(JoinRoom{"private", {}, "4821"}), std::nullopt);
    EXPECT_EQ(bob.Heard<JoinedRoom>().at(0).State.Grant, grant) << "members may invite";
    // Back after leaving, as after a lost connection, without the code.
    bob.Send(LeaveRoom{});
    EXPECT_EQ(bob.Try(JoinRoom{"private"}), std::nullopt);
    // The grant that members hold stands in for the code, so Carol gets in without knowing it.
    EXPECT_EQ(Add("carol").Send(JoinLobby{"VIP"}).Try(JoinRoom{"private", {}, grant}), std::nullopt);

    // Guessing ends after a few tries, also for the right code.
    Client& guesser = Add("guesser").Send(JoinLobby{"VIP"});
    // Tries 1000 to 1004, none of which is the code. From then on the right code and even the
    // grant are answered with WrongCode, exactly like a bad guess.
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(guesser.Try(JoinRoom{"private", {}, std::to_string(1000 + guess)}), RoomError::WrongCode);
    EXPECT_EQ(guesser.Try(JoinRoom{"private", {}, "4821"}), RoomError::WrongCode);
    EXPECT_EQ(guesser.Try(JoinRoom{"private", {}, grant}), RoomError::WrongCode);
}

TEST_F(ServerRooms, ConnectingAgainBringsAFlooderNoNewAllowance) {
    // All within one tick, which starts the allowances again: some eighty joins' worth.
    const base::TemporaryFolder folder;
    // With a day between ticks, none comes during the test to renew the allowances.
    const server::Server server({.DataFolder = folder.Path() / "server", .TickPeriod = 24h});
    Client ann(server.Url(), folder.Path() / "ann");
    ann.ConnectAs(ann.Id, ann.Id);
    // Sends on the connection directly, without waiting for the server after each request as
    // Client::Send does.
    const auto send = [&](const RoomRequest& request) {
        ann.Device.Connection.Send(protocol::Channel::Rooms, protocol::Encode(request));
    };
    for (int round = 0; round < 1000; ++round) {
        send(Connect{"1", ann.Id, fmt::format(R"({{"UserId":"{}"}})", ann.Id)});
        send(JoinLobby{});
    }
    // Each round asks for the lobby once. If connecting brought a new allowance, the 1000 rounds
    // would yield about as many lists; with one allowance for all they stay under 100.
    EXPECT_LT(ann.Heard<RoomList>().size(), 100u);
}

TEST_F(ServerRooms, ARandomJoinFindsOnlyARoomThatFits) {
    Client& ann = Add("ann");
    Client& bob = Add("bob");
    // Matches the search below in every respect. Each flaw changes one field of a fresh copy, so a
    // NoMatch can be put down to that field.
    const RoomOptions fitting{.MaxPlayers = 2, .Properties = {{"Type", 1}}, .LobbyProperties = {"Type"}};
    const JoinRandomRoom search{{{"Type", 1}}, 2};
    const std::vector<void (*)(RoomOptions&)> flaws{
        [](RoomOptions& room) { room.IsVisible = false; },
        [](RoomOptions& room) { room.IsOpen = false; },
        [](RoomOptions& room) { room.MaxPlayers = 4; },
        [](RoomOptions& room) { room.Properties["Type"] = 2; },
        [](RoomOptions& room) { room.LobbyProperties = {}; },
        [](RoomOptions& room) { room.ExpectedUsers = {"a friend"}; }};
    for (const auto spoil : flaws) {
        RoomOptions room = fitting;
        spoil(room);
        // The room must really exist, or the NoMatch after it would prove nothing.
        ASSERT_EQ(ann.Try(CreateRoom{room}), std::nullopt);
        EXPECT_EQ(bob.Try(search), RoomError::NoMatch);
        // Empties the spoilt room before the next round, so that one room at a time is there to be
        // found.
        ann.Send(LeaveRoom{});
    }

    ann.Send(CreateRoom{fitting});
    // The room now fits, but not for everyone: another version, another lobby and the user who is
    // already inside find nothing. Bob then takes the second of two places, and the next player
    // finds it full.
    EXPECT_EQ(Add("newer", "2").Try(search), RoomError::NoMatch);
    EXPECT_EQ(Add("elsewhere").Send(JoinLobby{"VIP"}).Try(search), RoomError::NoMatch);
    EXPECT_EQ(Add("ann").Try(search), RoomError::NoMatch);
    EXPECT_EQ(bob.Try(search), std::nullopt);
    EXPECT_EQ(Add("late").Try(search), RoomError::NoMatch);
}

TEST_F(ServerRooms, TwoWhoSearchAtTheSameMomentMeet) {
    // Neither finds a room, and each then creates one, as a game does after a failed search. The
    // server must lead Bob's request into the room that Ann has just made, or both would wait
    // alone.
    Client& ann = Add("ann").Send(JoinRandomRoom{{}, 2});
    Client& bob = Add("bob").Send(JoinRandomRoom{{}, 2});
    for (Client* client : {&ann, &bob}) client->Send(CreateRoom{{.MaxPlayers = 2}});
    EXPECT_THAT(bob.Heard<JoinedRoom>().at(0).State.Players, SizeIs(2));
}

TEST_F(ServerRooms, ALobbyHearsOfEachChangeAndOnlyOfListedProperties) {
    Client& ann = Add("ann").Send(JoinLobby{"VIP"});
    ann.Send(
        CreateRoom{{.Name = "one", .Properties = {{"Shown", 1}, {"Kept", 2}}, .LobbyProperties = {"Shown"}}});
    // Enters after the room was made, so the first list already holds it.
    Client& watcher = Add("watcher").Send(JoinLobby{"VIP"});
    Client& bob = Add("bob").Send(JoinLobby{"VIP"});
    EXPECT_EQ(bob.Try(CreateRoom{{.Name = "one"}}), RoomError::NameTaken);
    bob.Send(JoinRoom{"one"});
    ann.Send(ChangeRoom{.IsVisible = false});
    // Comes after the room was hidden, so it must not cause a fourth list. The three are the room
    // itself, Bob's arrival (two players) and the removal.
    bob.Send(LeaveRoom{});

    const auto lists = watcher.Heard<RoomList>();
    ASSERT_THAT(lists, SizeIs(3));
    // "Kept" is missing because the room did not name it among its lobby properties.
    EXPECT_EQ(lists[0].Changed.at(0).Properties, (RoomProperties{{"Shown", 1}}));
    EXPECT_EQ(lists[1].Changed.at(0).PlayerCount, 2);
    EXPECT_TRUE(lists[2].Changed.at(0).RemovedFromList);
}

TEST_F(ServerRooms, CallsReachTheirTargetsAndTheBufferLosesOnlyWhatWasALeavers) {
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room"}});
    Client& bob = Add("bob").Send(JoinRoom{"room"});
    ann.Send(Call{"", "all", {}, CallTarget::All}).Send(Call{"", "ann's", {}, CallTarget::AllBuffered});
    bob.Send(Call{"", "master", {}, CallTarget::MasterClient});
    bob.Send(Call{"", "bob's", {}, CallTarget::AllBufferedViaServer});
    // A sender does not get his own All or AllBuffered call back from the server, so Ann hears
    // neither of hers. AllBufferedViaServer does return to its sender, which is why Bob hears his
    // own.
    EXPECT_THAT(ann.Calls(), ElementsAre("master by 2", "bob's by 2"));
    EXPECT_THAT(bob.Calls(), ElementsAre("all by 1", "ann's by 1", "bob's by 2"));

    // Bob is not the master, so his object for the room is refused and never reaches the later
    // player.
    bob.Send(Instantiate{"forged", "", {}, true});
    // Ann leaves behind an object of her own and one of the room's. Her own goes with her, as does
    // her buffered call; the room's stays.
    ann.Send(Instantiate{"own"}).Send(Instantiate{"the room's", "", {}, true}).Send(LeaveRoom{});
    EXPECT_EQ(bob.Heard<PlayerLeft>().at(0).MasterActor, 2);
    Client& late = Add("late").Send(JoinRoom{"room"});
    // Number 1 is free again but is not given out a second time, so an actor number keeps meaning
    // one player.
    EXPECT_EQ(late.Heard<JoinedRoom>().at(0).LocalActor, 3);
    EXPECT_THAT(late.Calls(), ElementsAre("bob's by 2 again"));
    const auto objects = late.Heard<Instantiated>();
    ASSERT_THAT(objects, SizeIs(1));
    EXPECT_EQ(objects[0].Object.View, "the room's");
}

TEST_F(ServerRooms, OnlyTheMasterKicksHandsOverAndChangesTheRoom) {
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room"}});
    Client& bob = Add("bob").Send(JoinRoom{"room"});
    // Actor 1 is Ann, the master, and 2 is Bob. Each of his three requests is ignored without an
    // event to her.
    bob.Send(Kick{1}).Send(SetMaster{2}).Send(ChangeRoom{.IsOpen = false});
    EXPECT_THAT(ann.Heard<Disconnected>(), IsEmpty());
    EXPECT_THAT(ann.Heard<MasterChanged>(), IsEmpty());
    EXPECT_THAT(ann.Heard<RoomChanged>(), IsEmpty());

    ann.Send(SetMaster{2});
    EXPECT_EQ(bob.Heard<MasterChanged>().at(0).Actor, 2);
    // The same requests work once Bob is master, which shows that the role decided before and not
    // their form.
    bob.Send(Kick{1}).Send(ChangeRoom{.IsOpen = false});
    EXPECT_EQ(ann.Heard<Disconnected>().at(0).Cause, DisconnectCause::Kicked);
    EXPECT_EQ(Add("late").Try(JoinRoom{"room"}), RoomError::Closed);
}

TEST_F(ServerRooms, APlayerWhoIsBackEarlyReplacesHisOldConnection) {
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room", .MaxPlayers = 2}});
    Client& ghost = Add("bob").Send(JoinRoom{"room"});
    // The old connection still holds its place: two of two are taken for a stranger, but not for
    // the user who holds one of them.
    EXPECT_EQ(Add("stranger").Try(JoinRoom{"room"}), RoomError::Full);
    Client& bob = Add("bob");
    EXPECT_EQ(bob.Try(JoinRoom{"room"}), std::nullopt);
    EXPECT_THAT(ghost.Heard<Disconnected>(), SizeIs(1));
    // The others see the old actor leave, so the returning player is a new actor to them.
    EXPECT_EQ(ann.Heard<PlayerLeft>().at(0).Actor, 2);

    ann.Send(LeaveRoom{});
    bob.Send(LeaveRoom{});
    // The room ends with its last player; the replaced connection must not keep it alive.
    EXPECT_EQ(ann.Try(JoinRoom{"room"}), RoomError::NoSuchRoom);
}

TEST_F(ServerRooms, WhatOneClientCanPileUpIsBounded) {
    Client& ann = Add("ann").Send(CreateRoom{{.Name = "room"}});
    const std::string large(5000, 'x');
    // Offers 60 times 5000 characters, 300,000 in all, as properties and again as buffered calls.
    // Just one property fits, and fewer than 30 calls are kept, so less than 150,000 characters
    // wait for a newcomer.
    for (int index = 0; index < 60; ++index) {
        ann.Send(ChangeRoom{{{std::to_string(index), large}}});
        ann.Send(Call{"", "call", {large}, CallTarget::AllBuffered});
    }
    Client& bob = Add("bob").Send(JoinRoom{"room"});
    EXPECT_THAT(bob.Heard<JoinedRoom>().at(0).State.Properties, SizeIs(1));
    EXPECT_LT(bob.Calls().size(), 30u);

    // A single call with 10,000 characters is not merely dropped: it costs the sender his
    // connection. Bob's list is empty because the buffered calls were taken out above.
    ann.Send(Call{"", "call", {large + large}});
    EXPECT_EQ(ann.Heard<Disconnected>().at(0).Cause, DisconnectCause::Refused);
    EXPECT_THAT(bob.Calls(), IsEmpty());
}

/// Two servers on one database.
class SharedRooms : public testing::Test {
protected:
    // The server is chosen by the caller. One name on both servers is the same user, since device
    // folder and database are shared.
    Client& Add(const std::string& name, const server::Server& server) {
        Client& client = _clients.emplace_back(server.Url(), _folder.Path() / name);
        client.ConnectAs(client.Id, client.Id);
        return client;
    }
    server::Settings Shared() const {
        return {.DataFolder = _folder.Path() / "server", .SharesDatabase = true};
    }

    /// The rooms of that name in the lists that the client has heard since it last looked.
    static bool Lists(Client& client, const std::string& name, std::vector<RoomInfo>& listed) {
        // Reading takes the lists out, so a change is seen once. Rooms found are appended in the
        // order heard, which makes listed.back() the newest; a caller must clear the vector before
        // he looks again, or the old entries end the search at once.
        for (const auto end = std::chrono::steady_clock::now() + 15s;
             std::chrono::steady_clock::now() < end;) {
            for (const RoomList& list : client.Heard<RoomList>()) {
                for (const RoomInfo& room : list.Changed) {
                    if (room.Name == name) listed.push_back(room);
                }
            }
            if (!listed.empty()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    base::TemporaryFolder _folder;

protected:
    // Declared after the folder, which their settings are made from, and before the clients, which
    // must go first. The access labels alternate to keep this order.
    server::Server First{Shared()};
    server::Server Second{Shared()};

private:
    std::deque<Client> _clients;
};

TEST_F(SharedRooms, ALobbyListsTheRoomsOfEveryServerAndSendsAJoinToTheirs) {
    Client& ann = Add("ann", First).Send(JoinLobby{"VIP"});
    ann.Send(CreateRoom{
        {.Name = "one", .MaxPlayers = 2, .Properties = {{"Type", 1}}, .LobbyProperties = {"Type"}}});
    Client& bob = Add("bob", Second).Send(JoinLobby{"VIP"});
    std::vector<RoomInfo> listed;
    // The servers exchange their lists in their own time, so the test waits for the room before it
    // relies on it.
    ASSERT_TRUE(Lists(bob, "one", listed));
    EXPECT_EQ(listed.back().Server, First.Url());
    EXPECT_EQ(listed.back().PlayerCount, 1);
    EXPECT_EQ(listed.back().Properties, (RoomProperties{{"Type", 1}}));

    // A name is taken for all servers together, not for each one.
    EXPECT_EQ(bob.Try(CreateRoom{{.Name = "one"}}), RoomError::NameTaken);
    // Joining by name and at random must both answer with the server and the room to go to, rather
    // than with a plain failure.
    for (const RoomRequest& join :
         {RoomRequest(JoinRoom{"one"}), RoomRequest(JoinRandomRoom{{{"Type", 1}}, 2})}) {
        const auto failures = bob.Send(join).Heard<JoinFailed>();
        ASSERT_THAT(failures, SizeIs(1));
        EXPECT_EQ(failures[0].Code, RoomError::Elsewhere);
        EXPECT_EQ(failures[0].Server, First.Url());
        EXPECT_EQ(failures[0].Room, "one");
    }
    EXPECT_EQ(bob.Try(JoinRandomRoom{{{"Type", 2}}, 2}), RoomError::NoMatch);
    // The same user takes the second place by joining at the server he was sent to.
    EXPECT_EQ(Add("bob", First).Send(JoinLobby{"VIP"}).Try(JoinRoom{"one"}), std::nullopt);

    // A full room is not offered, and one that has gone leaves the other server's list.
    listed.clear();
    ASSERT_TRUE(Lists(bob, "one", listed));
    EXPECT_EQ(listed.back().PlayerCount, 2);
    EXPECT_EQ(bob.Try(JoinRandomRoom{{{"Type", 1}}, 2}), RoomError::NoMatch);
    // Taking the room off the list must reach the other server too, as an entry marked removed.
    ann.Send(ChangeRoom{.IsVisible = false});
    listed.clear();
    ASSERT_TRUE(Lists(bob, "one", listed));
    EXPECT_TRUE(listed.back().RemovedFromList);
    EXPECT_EQ(bob.Send(JoinRoom{"one"}).Heard<JoinFailed>().at(0).Code, RoomError::Elsewhere)
        << "An unlisted room is still found by name.";
}

TEST(RoomMessages, OnlyAWholeMessageIsRead) {
    RoomPoint point;
    point.y = -2.5f;
    // Mixes several kinds of value. The string is given its length of 3, since without it the text
    // would end at the zero byte and that case would go untested.
    const RoomValues values{true, -7, 0.1f, point, std::string("a\0b", 3), std::vector<int>{1, 2}};
    const std::string bytes =
        protocol::Encode(RoomRequest(Call{"view", "method", values, CallTarget::Others}));
    EXPECT_EQ(std::get<Call>(protocol::DecodeRoomRequest(bytes).value()).Arguments, values);

    // One byte too many makes the whole message invalid.
    EXPECT_FALSE(protocol::DecodeRoomRequest(bytes + '\0'));
    // Each position is used twice: as the length of a cut message, which must be refused, and as
    // the place of one damaged byte.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(protocol::DecodeRoomRequest(bytes.substr(0, size))) << size;
        // A damaged byte gives nothing, or another message that is just as whole.
        std::string damaged = bytes;
        damaged[size] = '\xff';
        // Encoding again must give exactly the bytes that were read, so no two byte strings pass
        // for the same message.
        if (const auto other = protocol::DecodeRoomRequest(damaged))
            EXPECT_EQ(protocol::Encode(*other), damaged);
    }
}

TEST_F(ServerRooms, AMatchGoesOnWhileAWriteWaitsForTheStore) {
    Client& ann = Add("ann");
    Client& bob = Add("bob");
    ann.Send(CreateRoom{{.Name = "room"}});
    bob.Send(JoinRoom{"room"});

    // The server gives up on a locked database after five seconds.
    base::Sqlite database(DatabaseFile());
    // Holds the database while the match goes on, so the write sent next has to wait.
    const base::SqlTransaction lock(database);
    const protocol::DatabaseRequest write{protocol::DatabaseOperation::Set,
                                          "Users-V2/" + ann.Id + "/PlayerInfo"};
    // Sent directly, because waiting for the server here would mean waiting for the held write.
    ann.Device.Connection.Send(protocol::Channel::Database, base::ToJson(write));
    // The limit of 4 seconds is below the 5 after which the write is given up, so the call cannot
    // have passed just because the write had ended.
    EXPECT_TRUE(ann.ReachesWithin(4s, {"Striker", "ReleaseStriker"}, bob));
}

}  // namespace
