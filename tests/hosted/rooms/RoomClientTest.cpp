/*
 * Drives the one RoomClient against scripted room services and compares what its listener heard,
 * in order. A test delivers events by hand, runs a frame or more so that the client acts on them,
 * and then reads the strings that the callbacks left in Heard. Because the client is a single
 * shared instance, the fixture holds it by reference and adds its listener anew for each test.
 * Offline mode is the exception to the pattern: it needs neither an event nor a frame.
 */
#include "hosted/rooms/RoomClient.h"

#include <gmock/gmock.h>

#include <limits>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "hosted/rooms/NetworkView.h"
#include "support/ScriptedRoom.h"

namespace hosted {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Serves both as the owner that callbacks are tied to and as their receiver, which is why the
// fixture passes it twice. Each callback adds one short string, so a single ElementsAre checks
// content, order and absence of anything more.
struct Listener : engine::Object, RoomCallbacks {
    std::vector<std::string> Heard;

    void OnConnectedToMaster() override { Heard.push_back("connected"); }
    void OnJoinedRoom() override { Heard.push_back("joined"); }
    void OnJoinRoomFailed(RoomError code, const std::string&) override {
        Heard.push_back(fmt::format("join failed {}", static_cast<int>(code)));
    }
    void OnLeftRoom() override { Heard.push_back("left"); }
    void OnDisconnected(DisconnectCause) override { Heard.push_back("disconnected"); }
    void OnMasterClientSwitched(const RoomPlayer& master) override {
        Heard.push_back(fmt::format("master {}", master.ActorNumber));
    }
    void OnPlayerLeftRoom(const RoomPlayer& player) override {
        Heard.push_back(fmt::format("gone {}", player.ActorNumber));
    }
    void Drop(int pocket, float seconds, const CallInfo& call) {
        Heard.push_back(fmt::format("drop {} {} from {}", pocket, seconds, call.Sender));
    }
    void Begin() { Heard.push_back("begin"); }
};

class RoomClientTest : public testing::Test {
protected:
    RoomClientTest() { client.AddCallbacks(listener, listener); }

    NetworkView& AddView() {
        auto& view = NetworkView::Attach(engine::Node::Create("Board"), "Board");
        view.On("Drop", listener, &Listener::Drop);
        // Begin is accepted from the master alone, while Drop is open to every player in the room.
        // The tests on refused calls rest on this difference.
        view.On("Begin", listener, &Listener::Begin, SentByMaster);
        return view;
    }

    /// As actor 2, with the master 1 and a third player.
    void JoinOnline() {
        client.Connect();
        service.Deliver(room_event::Connected{});
        service.Deliver(room_event::JoinedRoom{{.Name = "room", .Players = {{1}, {2}, {3}}}, 2});
        world.RunFrame();
        // Forgets "connected" and "joined", so that a test's expected list starts after the join.
        listener.Heard.clear();
    }

    engine::World world;
    RoomClient& client = RoomClient::Instance();
    test::ScriptedRoom service;
    Listener listener;
};

TEST_F(RoomClientTest, OfflineModeAnswersInsideEachCall) {
    // No frame is run anywhere in this test, so whatever the listener hears must have been
    // reported from within the calls themselves.
    client.SetOfflineMode(true);
    client.JoinRandomRoom();
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.PlayerList().size(), 1u);

    const auto& view = AddView();
    view.Call("Drop", CallTarget::All, 1, 0.5f);
    // The offline room has one player, so a call to the others reaches nobody and "drop 2" is
    // missing from the list below.
    view.Call("Drop", CallTarget::Others, 2, 0.5f);
    view.Call("Drop", CallTarget::AllBufferedViaServer, 3, 0.5f);
    view.Call("Begin", CallTarget::MasterClient);
    client.Disconnect();

    EXPECT_THAT(listener.Heard, ElementsAre("connected", "joined", "drop 1 0.5 from 1", "drop 3 0.5 from 1",
                                            "begin", "left", "disconnected"));
    // Disconnecting also ends offline mode; the next connection would be a real one.
    EXPECT_FALSE(client.OfflineMode());
    EXPECT_THAT(service.Requests(), IsEmpty());
}

TEST_F(RoomClientTest, AJoinSentToTheRoomsServerFollowsItThereIntoTheSameLobbyOnce) {
    const test::ScriptedRoom elsewhere;
    client.SetTransport(service.Factory());
    std::vector<std::string> servers;
    // Records each server the client asks a transport for, so the length of the list is the number
    // of moves.
    client.SetTransportTo([&](const std::string& server) {
        servers.push_back(server);
        return elsewhere.Factory();
    });
    const auto sentElsewhere = [&](const std::string& room) {
        return room_event::JoinFailed{RoomError::Elsewhere, "", "http://b", room};
    };
    client.Connect();
    service.Deliver(room_event::Connected{});
    world.RunFrame();
    // A lobby other than the default, so that the move has something to carry over.
    client.JoinLobby("VIP");
    service.Deliver(room_event::JoinedLobby{});
    world.RunFrame();

    client.JoinRoom("one");
    service.Deliver(sentElsewhere("one"));
    world.RunFrame();
    // The client repeats its steps on the new server one at a time: connected, then the lobby,
    // then the room. Each answer needs a frame before the next is delivered.
    elsewhere.Deliver(room_event::Connected{});
    world.RunFrame();
    elsewhere.Deliver(room_event::JoinedLobby{});
    world.RunFrame();
    elsewhere.Deliver(room_event::JoinedRoom{{.Name = "one", .Players = {{1}, {2}}}, 2});
    world.RunFrame();
    EXPECT_THAT(servers, ElementsAre("http://b"));
    ASSERT_THAT(elsewhere.RequestsOf<room_request::JoinLobby>(), testing::SizeIs(1));
    EXPECT_EQ(elsewhere.RequestsOf<room_request::JoinLobby>()[0].Name, "VIP");
    ASSERT_THAT(elsewhere.RequestsOf<room_request::JoinRoom>(), testing::SizeIs(1));
    EXPECT_EQ(elsewhere.RequestsOf<room_request::JoinRoom>()[0].Name, "one");
    EXPECT_TRUE(client.InRoom());

    // Sent on again from there, the join fails rather than going to and fro.
    client.LeaveRoom();
    elsewhere.Deliver(room_event::LeftRoom{});
    world.RunFrame();
    client.JoinRoom("two");
    // The second join may move once as well, even to the same address, which gives the second
    // entry in servers. When the new connection answers Elsewhere again, that is reported as a
    // failure and no third transport is asked for.
    elsewhere.Deliver(sentElsewhere("two"));
    world.RunFrame();
    elsewhere.Deliver(room_event::Connected{});
    world.RunFrame();
    elsewhere.Deliver(room_event::JoinedLobby{});
    world.RunFrame();
    elsewhere.Deliver(sentElsewhere("two"));
    world.RunFrame();
    EXPECT_THAT(servers, ElementsAre("http://b", "http://b"));
    // The first move is silent: "joined" follows "connected" directly, although the second server
    // delivered a Connected of its own.
    EXPECT_THAT(listener.Heard, ElementsAre("connected", "joined", "left", "connected",
                                            fmt::format("join failed {}", int(RoomError::Elsewhere))));
    EXPECT_TRUE(client.IsConnectedAndReady());
}

TEST_F(RoomClientTest, DropsMalformedAndUnauthorisedCalls) {
    AddView();
    JoinOnline();
    // In turn: an argument too few, one too many, a string for the pocket, a number that is not
    // finite, an unknown method, an unknown view, and a master's call from actor 3 while 1 is the
    // master.
    service.Call(3, "Board", "Drop", {1});
    service.Call(3, "Board", "Drop", {1, 0.5f, 2});
    service.Call(3, "Board", "Drop", {std::string("1"), 0.5f});
    service.Call(3, "Board", "Drop", {1, std::numeric_limits<float>::quiet_NaN()});
    service.Call(3, "Board", "Unknown");
    service.Call(3, "Nowhere", "Drop", {1, 0.5f});
    service.Call(3, "Board", "Begin");
    // Sent by actor 3, who is not the master, so the property must not reach the room.
    service.Deliver(room_event::RoomChanged{3, {.Properties = {{"rp", 1}}}});
    // A sound call from the same player still arrives: the bad ones are dropped without cutting
    // him off.
    service.Call(3, "Board", "Drop", {2, 0.25f});
    world.RunFrame();

    EXPECT_THAT(listener.Heard, ElementsAre("drop 2 0.25 from 3"));
    EXPECT_THAT(client.CurrentRoom()->Properties, IsEmpty());
}

TEST_F(RoomClientTest, AReplacedMasterCountsOnlyForAMoment) {
    AddView();
    JoinOnline();
    service.Deliver(room_event::MasterChanged{3});
    // Still counts although 3 is already master, since a call may have been on its way during the
    // change. After three more seconds the same call is dropped, so "begin" is heard once.
    service.Call(1, "Board", "Begin");
    world.RunFor(3);
    service.Call(1, "Board", "Begin");
    world.RunFrame();

    EXPECT_THAT(listener.Heard, ElementsAre("master 3", "begin"));
}

TEST_F(RoomClientTest, ALeaversObjectsAreCutOffAndTheRoomsPassToTheNewMaster) {
    std::vector<engine::Ref<NetworkView>> views;
    client.DefineTemplate(listener, "Seat",
                          [&](engine::Node& node) { views.push_back(node.Get<NetworkView>()); });
    JoinOnline();
    // The last field tells whether the object belongs to the room. Two of the four are built: 1:1,
    // actor 1's own, and 1:2, which he makes for the room as master. Actor 3 may neither make a
    // room object (3:1) nor use a view number that begins with another actor's (1:3).
    service.Deliver(room_event::Instantiated{1, {"1:1", "Seat", {}, false}});
    service.Deliver(room_event::Instantiated{1, {"1:2", "Seat", {}, true}});
    service.Deliver(room_event::Instantiated{3, {"3:1", "Seat", {}, true}});
    service.Deliver(room_event::Instantiated{3, {"1:3", "Seat", {}, false}});
    service.Deliver(room_event::PlayerLeft{.Actor = 1, .MasterActor = 2});
    world.RunFrame();

    EXPECT_THAT(listener.Heard, ElementsAre("master 2", "gone 1"));
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(views[0]->IsConnected());
    EXPECT_TRUE(views[1]->IsConnected());
    // Actor 2 is the local player and now the master, so the room's object has become his, while
    // the leaver's own is disconnected.
    EXPECT_TRUE(views[1]->IsMine());
}

TEST_F(RoomClientTest, FollowsTheMastersSceneAndKeepsLaterCallsForIt) {
    engine::Scenes::Register(3, "Match", [this] { AddView(); });
    engine::Scenes::Register(1, "Sign-in", {});
    // The master's wish alone does not change the scene. Scene 1 is registered, yet refused here,
    // so the first change has no effect.
    client.MayFollowMasterTo = [](int scene) { return scene == 3; };
    JoinOnline();
    service.Deliver(room_event::RoomChanged{1, {.Properties = {{"$scene", 1}}}});
    world.RunFor(0.2);
    EXPECT_NE(engine::Scenes::ActiveIndex(), 1);

    service.Deliver(room_event::RoomChanged{1, {.Properties = {{"$scene", 3}}}});
    // The board's view is made only when scene 3 is built, so at this moment the call has no
    // receiver. It must be kept until the scene stands, or "begin" would be lost.
    service.Call(1, "Board", "Begin");
    world.RunFor(0.2);

    EXPECT_EQ(engine::Scenes::ActiveIndex(), 3);
    EXPECT_THAT(listener.Heard, ElementsAre("begin"));
}

TEST_F(RoomClientTest, ALostConnectionReportsLeavingFirstAndIsHeardNoMore) {
    JoinOnline();
    service.Deliver(room_event::Disconnected{});
    world.RunFrame();
    // An event that comes late from the lost connection must not make the client connected again.
    service.Deliver(room_event::Connected{});
    world.RunFrame();

    EXPECT_THAT(listener.Heard, ElementsAre("left", "disconnected"));
    EXPECT_FALSE(client.IsConnected());
}

}  // namespace
}  // namespace hosted
