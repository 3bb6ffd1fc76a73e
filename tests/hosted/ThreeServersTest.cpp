// Players signed in on three servers of one database, through the game's own clients: they befriend,
// message, give and play one match together, and each server hears and pays what another did.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <deque>
#include <thread>

#include "base/Json.h"
#include "base/TemporaryFolder.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "hosted/Backend.h"
#include "hosted/rooms/ServerTransport.h"
#include "protocol/Refusals.h"
#include "protocol/rooms/GameType.h"
#include "records/ProfileStats.h"
#include "server/Server.h"
#include "server/functions/Entry.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"
#include "server/store/Store.h"
#include "support/GuestDevice.h"
#include "support/TestDatabase.h"

namespace {

using namespace std::chrono_literals;
using namespace hosted;
using testing::ElementsAre;
using testing::IsEmpty;
namespace refusals = protocol::refusals;

void Settle() {
    engine::PendingWork::WaitUntilIdle(30s);
    engine::Dispatcher::Drain();
}

/// Until the answer has come.
template <class T>
Result<T> Await(const std::function<void(Callback<T>)>& start) {
    std::optional<Result<T>> result;
    start([&](const Result<T>& answer) { result = answer; });
    for (int frame = 0; frame < 20 && !result; ++frame) Settle();
    return result.value();
}

/// For what a server sends unasked, or another has still to list. The bound is generous: on a busy machine
/// the servers' exchange of their rooms can take many of its usual fifth of a second.
bool Eventually(const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + 60s; !condition(); engine::Dispatcher::Drain()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Asked again without a pause, an idle server's rooms were seen to answer nothing for a minute.
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

/// A game's connection to one server, signed in as the player whose device folder it is.
class Client : public test::GuestDevice {
public:
    using GuestDevice::GuestDevice;

    /// The status of the function's answer, and its body.
    HttpReply Call(const std::string& function, protocol::FormFields fields,
                   const char* tokenField = "token") {
        fields.emplace_back(tokenField,
                            Await<std::string>([&](auto done) { Device.Auth.GetToken(false, done); }).Value);
        return Await<HttpReply>([&](auto done) {
                   Device.Http.Send(HttpRequest::PostForm(Device.FunctionUrl(function), fields), done);
               })
            .Value;
    }

    std::string Get(const std::string& path) {
        const auto got = Await<Snapshot>([&](auto done) { Device.Database.Get(path, done); });
        return got ? got.Value.Value.Dump() : got.Error;
    }

    void Follow(const std::string& path) {
        Device.Database.Listen(_owner, path, [this](const Result<Snapshot>& news) {
            if (news) Heard.push_back(news.Value.Value.Dump());
        });
    }

    /// Into the room service, and its default lobby.
    void EnterLobby() {
        _rooms =
            ServerTransport::Over(Device.Connection)([this](RoomEvent event) { _events.push_back(event); });
        Send(room_request::Connect{"1", Id, fmt::format(R"({{"UserId":"{}"}})", Id)});
        Send(room_request::JoinLobby{});
    }

    /// Returns when the server has acted on it, with what was heard since the last request.
    std::vector<RoomEvent> Send(const RoomRequest& request) {
        _events.clear();
        _rooms->Send(request);
        Device.Connection.AfterIncoming([] {});
        Settle();
        return _events;
    }

    std::vector<std::string> Heard;

private:
    engine::Object _owner;
    std::unique_ptr<RoomTransport> _rooms;
    std::vector<RoomEvent> _events;
};

template <class Event>
const Event* Find(const std::vector<RoomEvent>& events) {
    for (const RoomEvent& event : events) {
        if (const auto* found = std::get_if<Event>(&event)) return found;
    }
    return nullptr;
}

class ThreeServers : public testing::Test {
protected:
    static constexpr int Stake = 500;
    static constexpr int Prize = 1000;
    static constexpr int GiftAmount = 100;

    ThreeServers() {
        for (int i = 0; i < 3; ++i) Servers.emplace_back(Shared());
    }

    void TearDown() override {
        server::Store store(Shared());
        EXPECT_THAT(server::Operator::Audit(store).Differences, IsEmpty());
    }

    server::Settings Shared() const {
        return {.DataFolder = Folder.Path() / "server",
                .Database = Database.Address(),
                .SharesDatabase = true,
                .Clock = [this] { return Time.load(); }};
    }

    /// A new player on that server, with a profile.
    Client& NewPlayer(const std::string& name, std::size_t server) {
        Client& client = Clients.emplace_back(Servers.at(server).Url(), Folder.Path() / name);
        const std::string profile = fmt::format(
            R"({{"PlayerInfo":{{"PlayerName":"{0}"}},"ProfileData":{{"MiniProfile":{{"DisplayName":"{0}"}}}}}})",
            name);
        EXPECT_TRUE(Await<std::monostate>([&](auto done) {
            client.Device.Database.Set("Users-V2/" + client.Id + "/", base::JsonValue::Parse(profile).value(),
                                       done);
        })) << name;
        return client;
    }

    /// As an operator would, through the database.
    void GiveVip(const Client& player) {
        server::Store store(Shared());
        store.Transact([&] {
            server::Player stored(store, player.Id);
            stored.Stats.VIPUntil = Pelvar::JDateTime{Time.load()}.AddDays(7);
            stored.Save();
        });
    }

    int Coins(Client& player) {
        return std::stoi(player.Get("Users-V2/" + player.Id + "/ProfileStats/Coins"));
    }

    base::TemporaryFolder Folder;
    TestDatabase Database;
    /// A Tuesday at noon, for every server.
    std::atomic<std::int64_t> Time = 1'767'700'800'000;
    std::deque<server::Server> Servers;
    std::deque<Client> Clients;
};

TEST_F(ThreeServers, PlayersOfEachBefriendMessageGiveAndArePaidForOneMatch) {
    Client& ann = NewPlayer("Ann", 0);
    Client& bob = NewPlayer("Bob", 1);
    Client& cat = NewPlayer("Cat", 2);

    // Ann asks on the first server, and Bob accepts on the second.
    EXPECT_EQ(ann.Call("AddFriend", {{"OtherPlayerId", bob.Id}}, "Token").Status,
              refusals::Friends::RequestSent);
    EXPECT_EQ(bob.Call("AcceptFriendRequest", {{"RequestId", ann.Id}}, "Token").Status, 200);
    for (Client* friends : {&ann, &bob})
        EXPECT_EQ(friends->Get("Users-V2/" + friends->Id + "/ProfileStats/Friends"), "1") << friends->Id;

    // Bob follows his inbox on his own server, and hears Ann's message sent on hers.
    const std::string inbox = "Users-V2/" + bob.Id + "/ProfileData/Messages/" + ann.Id;
    bob.Follow(inbox);
    ASSERT_TRUE(Eventually([&] { return bob.Heard.size() == 1; }));
    EXPECT_EQ(bob.Heard[0], "null");
    GiveVip(ann);
    EXPECT_EQ(ann.Call("SendDM", {{"otherPlayerId", bob.Id}, {"message", "Hello from one"}}).Status,
              refusals::Reach::MessageSent);
    ASSERT_TRUE(Eventually([&] { return bob.Heard.size() == 2; })) << "not heard on the other server";
    EXPECT_EQ(bob.Heard[1], fmt::format(R"({{"{}":"Hello from one"}})", Time.load()));
    EXPECT_EQ(bob.Get(inbox), bob.Heard[1]);

    // Ann's gift, claimed once on Bob's server.
    const int bobBefore = Coins(bob);
    EXPECT_EQ(ann.Call("SendGift", {{"playerId", bob.Id}}).Status, 200);
    const auto gifts =
        base::JsonValue::Parse(bob.Get("Users-V2/" + bob.Id + "/ProfileStats/ReceivedGifts")).value();
    const auto received = base::FromJson<std::vector<Pelvar::GiftInfo>>(gifts.Dump()).value();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].SenderId, ann.Id);
    EXPECT_EQ(bob.Call("ClaimGift", {{"giftUid", received[0].GiftUid}}).Status, 200);
    // A retry, as the game may send.
    bob.Call("ClaimGift", {{"giftUid", received[0].GiftUid}});
    EXPECT_EQ(Coins(bob), bobBefore + GiftAmount);

    // A table of four for each for himself on the first server. The others are sent to it by their own
    // servers once those list it, and join there, as the game does.
    for (Client* player : {&ann, &bob, &cat}) player->EnterLobby();
    const protocol::RoomProperties freeForAll{
        {protocol::GameTypeProperty, int(protocol::RoomGameType::FreeForAll)}};
    ASSERT_TRUE(Find<room_event::JoinedRoom>(
        ann.Send(room_request::CreateRoom{{.Name = "table",
                                           .MaxPlayers = 4,
                                           .Properties = freeForAll,
                                           .LobbyProperties = {protocol::GameTypeProperty}}})));
    std::deque<Client> atTable;
    for (Client* player : {&bob, &cat}) {
        const room_event::JoinFailed* sent = nullptr;
        std::vector<RoomEvent> answer;
        ASSERT_TRUE(Eventually([&] {
            answer = player->Send(room_request::JoinRandomRoom{freeForAll, 4});
            sent = Find<room_event::JoinFailed>(answer);
            return sent && sent->Code == protocol::RoomError::Elsewhere;
        })) << "the table was never listed on another server";
        EXPECT_EQ(sent->Server, Servers[0].Url());
        EXPECT_EQ(sent->Room, "table");
        Client& there = atTable.emplace_back(sent->Server, Folder.Path() / (player == &bob ? "Bob" : "Cat"));
        EXPECT_EQ(there.Id, player->Id);
        there.EnterLobby();
        EXPECT_TRUE(Find<room_event::JoinedRoom>(there.Send(room_request::JoinRoom{sent->Room})));
    }

    // Each stakes on his own server, and the winner claims the prize on his, twice.
    std::vector<int> before;
    for (Client* player : {&ann, &bob, &cat}) {
        before.push_back(Coins(*player));
        EXPECT_EQ(player->Call("EnterGame", {{"tierId", "Tier_0"}}).Status, 200);
    }
    Time += std::chrono::milliseconds(server::Entry::LeastMatchTime).count();
    const protocol::FormFields win{{"tierId", "Tier_0"},
                                   {"totalPucks", "9"},
                                   {"maxPucksPerTurn", "2"},
                                   {"matchDuration", "95,5"},
                                   {"endedPrematurely", "0"}};
    EXPECT_EQ(bob.Call("WinGame", win).Status, 200);
    bob.Call("WinGame", win);
    EXPECT_NE(cat.Call("WinGame", win).Status, 200) << "a table for each for himself has one winner";
    EXPECT_EQ(Coins(ann), before[0] - Stake);
    EXPECT_EQ(Coins(bob), before[1] - Stake + Prize);
    EXPECT_EQ(Coins(cat), before[2] - Stake);
    EXPECT_EQ(ann.Get("Leaderboards_V2/WeeklyCoins/" + bob.Id + "/1"), std::to_string(Prize));
}

}  // namespace
