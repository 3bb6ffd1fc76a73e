#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "base/Picture.h"
#include "protocol/Database.h"
#include "protocol/Refusals.h"
#include "protocol/Session.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"

namespace {

/// A bare connection to the server, from any loopback address, that sends what it is told and nothing more.
class RawSocket {
public:
    RawSocket(std::uint16_t port, const char* from = "127.0.0.1")
        : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{AF_INET, 0, {}};
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        IsOpen = _socket >= 0 &&
                 bind(_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                 connect(_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
    }
    RawSocket(RawSocket&& other) noexcept : IsOpen(other.IsOpen), _socket(std::exchange(other._socket, -1)) {}
    ~RawSocket() {
        if (_socket >= 0) close(_socket);
    }

    bool Send(std::string_view bytes) const {
        return send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    /// What arrives until the server closes the connection, or nothing if it is still open after `limit`
    /// seconds: the limit only bounds a failing test.
    std::optional<std::string> UntilClosed(int limit = 20) const {
        std::string received;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limit);;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd ready{_socket, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, int(left.count())) != 1) return std::nullopt;
            char bytes[4096];
            const ssize_t count = recv(_socket, bytes, sizeof bytes, 0);
            if (count <= 0) return received;
            received.append(bytes, std::size_t(count));
        }
    }

    /// What arrives up to and with `end`, or nothing if the connection closes first.
    std::optional<std::string> Until(std::string_view end) const {
        std::string received;
        for (char byte; !received.ends_with(end); received += byte) {
            if (recv(_socket, &byte, 1, 0) != 1) return std::nullopt;
        }
        return received;
    }

    /// Whether the server refuses more bytes before this many have gone.
    bool IsRefusedWithin(std::size_t bytes) const {
        const std::string chunk(64 * 1024, 'x');
        for (std::size_t sent = 0; sent < bytes; sent += chunk.size()) {
            if (send(_socket, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) return true;
        }
        return false;
    }

    bool IsOpen = false;

private:
    int _socket;
};

constexpr std::string_view HalfOpenHeader = "GET /health HTTP/1.1\r\nHost: localhost\r\n";
constexpr std::string_view BodyThatNeverComes =
    "POST /functions/GetUserInventory HTTP/1.1\r\nHost: localhost\r\nContent-Length: 60000\r\n\r\n";
constexpr std::string_view SocketUpgrade =
    "GET /socket HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// Connections from another process, which has descriptors of its own, that send the same bytes and then
/// nothing, until the test is over.
class HeldConnections {
public:
    HeldConnections(std::uint16_t port, int eachAddress, std::string_view requestLine = HalfOpenHeader) {
        int done[2], hold[2];
        if (pipe(done) != 0 || pipe(hold) != 0) return;
        _child = fork();
        if (_child == 0) {
            // Only system calls from here on, as the parent's other threads may hold any lock. Nothing of
            // the server's is kept open here, so what it closes is closed.
            dup2(hold[0], 0);
            dup2(done[1], 1);
            close_range(3, ~0U, 0);
            hold[0] = 0;
            done[1] = 1;
            rlimit whole{};
            getrlimit(RLIMIT_NOFILE, &whole);
            whole.rlim_cur = whole.rlim_max;
            setrlimit(RLIMIT_NOFILE, &whole);
            int opened = 0;
            for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
                for (int i = 0; i < eachAddress; ++i) {
                    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in local{AF_INET, 0, {}};
                    inet_pton(AF_INET, from, &local.sin_addr);
                    const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
                    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                        connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
                        send(socket, requestLine.data(), requestLine.size(), MSG_NOSIGNAL) > 0)
                        ++opened;
                }
            }
            const char count = opened == 3 * eachAddress ? 'y' : 'n';
            [[maybe_unused]] const auto written = write(done[1], &count, 1);
            char ignored;
            [[maybe_unused]] const auto read = ::read(hold[0], &ignored, 1);
            _exit(0);
        }
        close(done[1]);
        close(hold[0]);
        _hold = hold[1];
        char count = 'n';
        AllOpened = ::read(done[0], &count, 1) == 1 && count == 'y';
        close(done[0]);
    }
    ~HeldConnections() {
        close(_hold);
        if (_child > 0) waitpid(_child, nullptr, 0);
    }

    bool AllOpened = false;

private:
    pid_t _child = -1;
    int _hold = -1;
};

/// Lowers the descriptors that this process may open to a few more than it has open, until destroyed.
class FewDescriptors {
public:
    explicit FewDescriptors(int more) {
        getrlimit(RLIMIT_NOFILE, &_before);
        rlimit few = _before;
        few.rlim_cur = rlim_t(Open() + more);
        setrlimit(RLIMIT_NOFILE, &few);
    }
    ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &_before); }

    static int Open() {
        return int(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                 std::filesystem::directory_iterator()));
    }

private:
    rlimit _before{};
};

class Flood : public ServerTest {};

TEST_F(Flood, HalfOpenRequestsLeaveRoomForHealthAndForOpenSockets) {
    Server.reset();
    const FewDescriptors few(400);
    // Whatever else the server opens meanwhile is not counted, so it keeps a little more.
    Settings.Limits.ReservedDescriptors = FewDescriptors::Open() + 100;
    Settings.Limits.ConnectionsPerAddress = 150;
    Settings.Limits.RequestDeadline = std::chrono::hours(1);
    Restart();
    const TestPlayer player = NewPlayer();
    RoomSeat seat(Url, player);

    // More than the descriptors left, from three addresses, each beyond its own share.
    const HeldConnections flood(Server->Port(), 200);
    ASSERT_TRUE(flood.AllOpened);
    for (int i = 0; i < 3; ++i) {
        const Reply health = Send("GET", "/health");
        EXPECT_EQ(health.Status, 200);
        EXPECT_EQ(health.Body, "ok");
    }
    EXPECT_FALSE(seat.Create(2, 0).empty());
}

TEST_F(Flood, ConnectionsThatHoldOnWithoutEndingTheirRequestOrSigningInAreShedForTheOthers) {
    Server.reset();
    const FewDescriptors few(400);
    Settings.Limits.ReservedDescriptors = FewDescriptors::Open() + 100;
    Settings.Limits.ConnectionsPerAddress = 150;
    Settings.Limits.UnsignedSocketsPerAddress = 150;
    Settings.Limits.RequestDeadline = std::chrono::hours(1);
    Settings.Limits.IdentifyDeadline = std::chrono::hours(1);
    Restart();
    const TestPlayer player = NewPlayer();
    RoomSeat seat(Url, player);

    for (const std::string_view sent : {BodyThatNeverComes, SocketUpgrade}) {
        SCOPED_TRACE(sent);
        const HeldConnections flood(Server->Port(), 200, sent);
        ASSERT_TRUE(flood.AllOpened);
        EXPECT_EQ(Send("GET", "/health").Body, "ok");
        EXPECT_EQ(Post("/auth/refresh", {{"key", player.Key}}).Status, 200);
    }
    // The signed-in player's socket was kept.
    EXPECT_FALSE(seat.Create(2, 0).empty());
}

TEST_F(Flood, WhenNothingCanBeShedTheReserveAnswersOnlyHealthAndASignedInPlayersSignIn) {
    Server.reset();
    Settings.Limits.MostConnections = 2;
    Settings.Limits.ReservedConnections = 2;
    Restart();
    const TestPlayer player = NewPlayer();
    const RoomSeat first(Url, player), second(Url, player);
    // On the reserve too, a request that has yet to come whole is shed for a new connection.
    const RawSocket slow(Server->Port()), slower(Server->Port());
    ASSERT_TRUE(slow.Send(HalfOpenHeader) && slower.Send(HalfOpenHeader));
    EXPECT_EQ(Send("GET", "/health").Body, "ok");
    EXPECT_EQ(Post("/auth/refresh", {{"key", player.Key}}).Status, 200);
    EXPECT_EQ(Call(player, "GetUserInventory").Status, 503);
}

/// Whatever holds the store, such as a costly re-read, delays no answer to `/health`.
TEST_F(Flood, HealthIsAnsweredWhileTheStoreIsHeld) {
    /// Shared with the server, which asks its clock until it stops, after the test's own frame is gone.
    struct Hold {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool Holding = false, Held = false;

        void Release() {
            const std::scoped_lock lock(Mutex);
            Holding = false;
            Changed.notify_all();
        }
    };
    const auto hold = std::make_shared<Hold>();
    Server.reset();
    // The store's thread asks the clock at its next job, at the latest at its next tick, and waits there.
    Settings.Clock = [hold] {
        std::unique_lock lock(hold->Mutex);
        if (hold->Holding) {
            hold->Held = true;
            hold->Changed.notify_all();
            hold->Changed.wait(lock, [&] { return !hold->Holding; });
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    Restart();
    {
        std::unique_lock lock(hold->Mutex);
        hold->Holding = true;
        hold->Changed.wait(lock, [&] { return hold->Held; });
    }
    const RawSocket health(Server->Port());
    const bool sent = health.Send("GET /health HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const std::optional<std::string> answer = sent ? health.UntilClosed(5) : std::nullopt;
    hold->Release();
    ASSERT_TRUE(answer.has_value()) << "no answer while the store was held";
    EXPECT_THAT(*answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(*answer, testing::EndsWith("ok"));
}

TEST_F(Flood, ARequestThatDoesNotComeWholeInTimeEndsItsConnection) {
    Server.reset();
    Settings.Limits.RequestDeadline = std::chrono::milliseconds(50);
    Restart();
    for (const std::string_view sent : {HalfOpenHeader, BodyThatNeverComes}) {
        const RawSocket slow(Server->Port());
        ASSERT_TRUE(slow.Send(sent));
        EXPECT_EQ(slow.UntilClosed(), "") << sent;
    }
    // One that finishes its header is answered as ever.
    const RawSocket prompt(Server->Port());
    ASSERT_TRUE(prompt.Send("GET /health HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n"));
    EXPECT_THAT(prompt.UntilClosed(), testing::Optional(testing::EndsWith("\r\n\r\nok")));
}

TEST_F(Flood, ASocketThatNobodySignsInOnInTimeIsClosed) {
    Server.reset();
    Settings.Limits.IdentifyDeadline = std::chrono::milliseconds(200);
    Restart();
    const TestPlayer player = NewPlayer();
    RoomSeat seat(Url, player);
    const RawSocket stranger(Server->Port());
    ASSERT_TRUE(stranger.Send(SocketUpgrade));
    // Well before a socket that does not answer pings is dropped for its silence.
    EXPECT_THAT(stranger.UntilClosed(4), testing::Optional(testing::HasSubstr("101 Switching Protocols")));
    // The player's socket is older, and still served.
    EXPECT_FALSE(seat.Create(2, 0).empty());
}

TEST_F(Flood, AnAddressHoldsFewSocketsThatNobodyIsSignedInOn) {
    Server.reset();
    Settings.Limits.UnsignedSocketsPerAddress = 2;
    Restart();
    const auto upgraded = [](const RawSocket& socket) {
        return socket.Send(SocketUpgrade) &&
               socket.Until("\r\n\r\n").value_or("").starts_with("HTTP/1.1 101 ");
    };
    // Signed-in sockets do not count.
    const TestPlayer player = NewPlayer();
    const RoomSeat first(Url, player), second(Url, player), third(Url, player);
    std::vector<RawSocket> strangers;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(upgraded(strangers.emplace_back(Server->Port())));
    const RawSocket refused(Server->Port());
    ASSERT_TRUE(refused.Send(SocketUpgrade));
    EXPECT_THAT(refused.UntilClosed(), testing::Optional(testing::StartsWith("HTTP/1.1 503 ")));
    EXPECT_TRUE(upgraded(RawSocket(Server->Port(), "127.0.0.5")));
}

TEST_F(Flood, ASocketFrameLongerThanTheLimitEndsTheSocketAtItsHeader) {
    const RawSocket client(Server->Port());
    ASSERT_TRUE(
        client.Send("GET /socket HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                    "Sec-WebSocket-Version: 13\r\n\r\n"));
    EXPECT_THAT(client.Until("\r\n\r\n"), testing::Optional(testing::HasSubstr("101 Switching Protocols")));
    // A masked binary frame that says it carries 2^62 bytes, and then a first few of them.
    std::string frame = "\x82\xff";
    for (int shift = 56; shift >= 0; shift -= 8) frame += char((std::uint64_t(1) << 62) >> shift);
    frame += std::string(4, '\x5a') + std::string(1000, 'x');
    ASSERT_TRUE(client.Send(frame));
    // The close frame, "message too big".
    EXPECT_THAT(client.Until(std::string("\x88\x02\x03\xf1", 4)), testing::Optional(testing::_));
    // And the socket is gone, instead of reading whatever else comes until the client tires.
    EXPECT_TRUE(client.IsRefusedWithin(64 << 20));
}

}  // namespace

namespace {

class Throttled : public ServerTest {
protected:
    static constexpr server::ClientLimit::Rate Few{.Burst = 3, .RefillMs = 60'000};

    Throttled() {
        Server.reset();
        for (auto rate : {&server::Limits::ChatPosts, &server::Limits::FriendRequests, &server::Limits::Likes,
                          &server::Limits::DirectMessages, &server::Limits::PlayerReports})
            Settings.Limits.*rate = Few;
        Restart();
    }

    static protocol::FormFields Posting(const std::string& text) {
        return {
            {"threadId", "PublicChat_V2"}, {"message", text}, {"bubbleIndex", "0"}, {"fontColorIndex", "0"}};
    }

    TestPlayer Me = NewPlayer("Mira");
    TestPlayer Other = NewPlayer("Omar");
};

TEST_F(Throttled, EachPlayerReachesOthersOnlySoOftenAndThenHearsWhy) {
    const struct {
        const char* Function;
        protocol::FormFields Fields;
    } cases[] = {
        {"AddThreadMessage_V2", Posting("hello")},
        // The same request again and again, as well as new ones.
        {"AddFriend", {{"OtherPlayerId", Other.Id}, {"Token", Me.Token}}},
        {"LikeProfile", {{"otherPlayer", Other.Id}}},
        {"LikeAlbumImage", {{"otherPlayer", Other.Id}, {"imageId", "none"}}},
        {"SendDM", {{"otherPlayerId", Other.Id}, {"message", "hi"}}},
        // Kept apart from the unverified reports, so only so many.
        {"ReportAndBlock", {{"otherPlayerId", Other.Id}, {"reason", "1"}, {"Token", Me.Token}}},
    };
    for (const auto& each : cases) {
        for (int i = 0; i < Few.Burst; ++i)
            EXPECT_NE(Call(Me, each.Function, each.Fields).Status, 223) << each.Function << " " << i;
        const Reply refused = Call(Me, each.Function, each.Fields);
        EXPECT_EQ(refused.Status, protocol::refusals::Throttled::TooManyTries) << each.Function;
        EXPECT_THAT(refused.Body, testing::HasSubstr("too often")) << each.Function;
    }
    // Another player is not held back by him, and he may go on once some time has passed.
    EXPECT_EQ(Call(Other, "AddThreadMessage_V2", Posting("hey")).Status, 201);
    Time += Few.RefillMs;
    EXPECT_EQ(Call(Me, "AddThreadMessage_V2", Posting("again")).Status, 201);
    EXPECT_EQ(Call(Me, "AddThreadMessage_V2", Posting("again")).Status, 223);
}

}  // namespace

namespace {

/// A host waits in a room, and a player found it by a search.
class Churn : public ServerTest {
protected:
    const TestPlayer Host = NewPlayer("Hana");
    RoomSeat Hosting{Url, Host};
    const std::string Room = Hosting.Create(2, 0);
    const TestPlayer Walker = NewPlayer("Walid");
    RoomSeat Walking{Url, Walker};
    const std::optional<std::string> Found = Walking.JoinAtRandom();
};

TEST_F(Churn, APlayerWhoLeavesAWaitingRoomFoundAtRandomFindsNoneAtOnceAfter) {
    EXPECT_EQ(Found, Room);
    Walking.Leave();
    EXPECT_EQ(Walking.JoinAtRandom(), std::nullopt);
    // Neither a new connection nor a name lets him back in at once; anyone else finds the room.
    RoomSeat again(Url, Walker);
    EXPECT_EQ(again.JoinAtRandom(), std::nullopt);
    EXPECT_EQ(RoomSeat(Url, NewPlayer("Nour")).JoinAtRandom(), Room);
}

TEST_F(Churn, OneWhoLeavesAWaitingRoomEnteredByNameIsHeldBackToo) {
    Walking.Leave();
    RoomSeat other(Url, NewPlayer("Omar"));
    const std::string second = other.Create(2, 0);
    RoomSeat walking(Url, NewPlayer("Wafa"));
    ASSERT_TRUE(walking.Join(Room));
    walking.Leave();
    EXPECT_FALSE(walking.Join(second)) << "nor by name";
    EXPECT_EQ(walking.Refusal(), protocol::RoomError::Refused);
    EXPECT_EQ(walking.JoinAtRandom(), std::nullopt);
    // The room that he left takes him back, as after a lost connection; anyone else enters the other.
    EXPECT_TRUE(walking.Join(Room));
    EXPECT_TRUE(RoomSeat(Url, NewPlayer("Nour")).Join(second));
}

TEST_F(Churn, APlayerWhoLeavesAfterTheMatchHasBegunLooksAgainAtOnce) {
    EXPECT_EQ(Found, Room);
    Hosting.Hide();
    Walking.Leave();
    RoomSeat waiting(Url, NewPlayer("Nour"));
    const std::string next = waiting.Create(2, 0);
    EXPECT_EQ(Walking.JoinAtRandom(), next);
}

/// A host waits in a room that takes a four-digit code.
class PrivateRoom : public ServerTest {
protected:
    static constexpr const char* Code = "4821";
    const TestPlayer Host = NewPlayer("Hana");
    RoomSeat Hosting{Url, Host};
    const std::string Room = Hosting.Create(4, 0, Code);
};

TEST_F(PrivateRoom, WrongCodesAreCountedForTheRoomWhoeverGivesThem) {
    // Each guesser keeps within his own few tries, and together they use up the room's.
    for (int guesser = 0; guesser < 5; ++guesser) {
        RoomSeat seat(Url, NewPlayer());
        for (int guess = 0; guess < 2; ++guess)
            EXPECT_FALSE(seat.Join(Room, std::to_string(1000 + 2 * guesser + guess)));
    }
    RoomSeat late(Url, NewPlayer("Lina"));
    EXPECT_FALSE(late.Join(Room, Code));
    EXPECT_EQ(late.Refusal(), protocol::RoomError::WrongCode);
    // The grant, which invitations carry and nobody guesses, still lets one in.
    EXPECT_TRUE(RoomSeat(Url, NewPlayer("Invited")).Join(Room, Hosting.Grant()));
}

TEST_F(PrivateRoom, AKickedMemberNeedsTheCodeAgain) {
    const TestPlayer guest = NewPlayer("Gita");
    RoomSeat inside(Url, guest);
    ASSERT_TRUE(inside.Join(Room, Code));
    Hosting.Kick(inside.Actor());
    RoomSeat back(Url, guest);
    EXPECT_FALSE(back.Join(Room));
    EXPECT_EQ(back.Refusal(), protocol::RoomError::WrongCode);
    EXPECT_TRUE(back.Join(Room, Code));
    // One who left of his own accord comes back without it.
    back.Leave();
    EXPECT_TRUE(back.Join(Room));
}

}  // namespace

namespace {

/// Holds one of the server's threads where it passes, for as long as the test needs it held.
class Gate {
public:
    explicit Gate(bool isClosed) : _isClosed(isClosed) {}

    /// From the server's thread: the first to pass while the gate is closed waits until it opens.
    void Pass() {
        std::unique_lock lock(_mutex);
        if (!_isClosed || _hasHeld) return;
        _hasHeld = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return !_isClosed; });
    }
    void Close() {
        const std::scoped_lock lock(_mutex);
        _isClosed = true;
    }
    /// Returns once a thread waits at the gate.
    void AwaitHeld() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _hasHeld; });
    }
    void Open() {
        const std::scoped_lock lock(_mutex);
        _isClosed = false;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _isClosed;
    bool _hasHeld = false;
};

class Workers : public ServerTest {
protected:
    Workers() {
        Server.reset();
        // The first slow work waits until the test lets it go.
        Settings.BeforeSlowWork = [this] { First.Pass(); };
        Restart();
    }
    ~Workers() override {
        First.Open();
        Server.reset();
    }

    std::future<int> Upload(const TestPlayer& player) const {
        return std::async(std::launch::async, [this, player] {
            return Send("PUT", "/files/Thumbs/" + player.Id + ".jpg", Picture,
                        "Authorization: Bearer " + player.Token)
                .Status;
        });
    }
    Gate First{true};
    const std::string Picture = base::Picture(400, 300).EncodeJpeg();
};

TEST_F(Workers, OnePlayersPicturesTakeOneWorkerAtATimeAndNeverHoldUpAnothers) {
    const TestPlayer busy = NewPlayer("Badr");
    const TestPlayer other = NewPlayer("Dina");
    auto first = Upload(busy);
    First.AwaitHeld();
    std::vector<std::future<int>> more;
    for (int i = 0; i < 5; ++i) more.push_back(Upload(busy));
    // The other worker is free for another player, while the busy one's wait; all that is answered of them
    // meanwhile is a refusal.
    EXPECT_EQ(Upload(other).get(), 200);
    // Once four wait behind the one that runs, the fifth is refused, however late the five arrive.
    std::vector<int> statuses;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (statuses.empty() && std::chrono::steady_clock::now() < giveUp) {
        for (auto& each : more) {
            if (each.valid() && each.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) {
                statuses.push_back(each.get());
                EXPECT_EQ(statuses.back(), 429);
            }
        }
    }
    EXPECT_EQ(statuses.size(), 1U);
    First.Open();
    EXPECT_EQ(first.get(), 200);
    for (auto& each : more) {
        if (each.valid()) statuses.push_back(each.get());
    }
    // Four may wait behind the one that runs.
    EXPECT_THAT(statuses, testing::UnorderedElementsAre(200, 200, 200, 200, 429));
}

}  // namespace

namespace {

/// Each player may have one request unanswered at once, and his first upload is held.
class CallsAtOnce : public Workers {
protected:
    CallsAtOnce() {
        Server.reset();
        Settings.Limits.CallsPerAccount = 1;
        Restart();
    }

    int AskState(const TestPlayer& player) const {
        return Call(player, "GetPlayerState", {{"otherPlayerId", player.Id}}).Status;
    }
};

TEST_F(CallsAtOnce, APlayerBeyondHisShareIsRefusedOnEveryConnectionAndTokenWhileOthersAreServed) {
    const TestPlayer busy = NewPlayer("Badr");
    const TestPlayer other = NewPlayer("Dina");
    // He signs in again; the server learns whose each token is from its first answer.
    TestPlayer again = busy;
    again.Token = Post("/auth/refresh", {{"key", busy.Key}}).Json().Get<std::string>("Token");
    ASSERT_NE(again.Token, busy.Token);
    EXPECT_EQ(AskState(busy), 200);
    EXPECT_EQ(AskState(again), 200);
    auto held = Upload(busy);
    First.AwaitHeld();
    std::vector<std::future<int>> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(std::async(std::launch::async, [&, i] { return AskState(i % 2 ? again : busy); }));
    for (auto& each : many) EXPECT_EQ(each.get(), protocol::refusals::AtOnce::TooMany);
    EXPECT_EQ(Upload(busy).get(), protocol::refusals::AtOnce::TooMany);
    // Nobody else waits for him, nor do requests without a token, which count against nobody.
    EXPECT_EQ(AskState(other), 200);
    EXPECT_EQ(AskState(NewPlayer("Nour")), 200);
    First.Open();
    EXPECT_EQ(held.get(), 200);
    EXPECT_EQ(AskState(busy), 200);
}

}  // namespace

namespace {

/// A player's own socket, signed in, that sends reads of his profile and collects the answers.
class Reader {
public:
    Reader(const std::string& url, const TestPlayer& player) : _player(player) {
        const std::string address = url.substr(url.find("//") + 2);
        boost::asio::connect(_socket.next_layer(), boost::asio::ip::tcp::resolver(_context).resolve(
                                                       address.substr(0, address.rfind(':')),
                                                       address.substr(address.rfind(':') + 1)));
        _socket.handshake(address, std::string(protocol::SocketPath));
        _socket.binary(true);
        Write(protocol::Channel::Session, std::string(protocol::IdentifyPrefix) + player.Key);
        EXPECT_EQ(Next(), "") << "signed in";
    }

    /// Sends `count` reads at once, then hands each answer's error, empty for none, to `heard` as it comes.
    void ReadAtOnce(int count, const std::function<void(const std::string&)>& heard) {
        const std::string read = base::ToJson(
            protocol::DatabaseRequest{.Path = "Users-V2/" + _player.Id + "/PlayerInfo/PlayerName"});
        for (int i = 0; i < count; ++i) Write(protocol::Channel::Database, read);
        for (int i = 0; i < count; ++i)
            heard(base::FromJson<protocol::DatabaseReply>(Next())
                      .value_or(protocol::DatabaseReply{.Error = "?"})
                      .Error);
    }

private:
    void Write(protocol::Channel channel, const std::string& payload) {
        _socket.write(boost::asio::buffer(protocol::Frame{channel, ++_lastRequest, payload}.Encode()));
    }
    /// The payload of the next answer.
    std::string Next() {
        boost::beast::flat_buffer buffer;
        _socket.read(buffer);
        const std::string message = boost::beast::buffers_to_string(buffer.data());
        const auto frame = protocol::Frame::Decode(message);
        return frame ? std::string(frame->Payload) : "?";
    }

    TestPlayer _player;
    boost::asio::io_context _context;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> _socket{_context};
    std::uint64_t _lastRequest = 0;
};

/// The store's thread can be held at its next look at the clock.
class HeldStore : public ServerTest {
protected:
    explicit HeldStore(int framesPerAccount) {
        Server.reset();
        Settings.Limits.FramesPerAccount = framesPerAccount;
        // The store's thread looks at the clock at its next tick, if not before.
        Settings.Clock = [this] {
            AtTheClock.Pass();
            return Time.load();
        };
        Restart();
    }
    ~HeldStore() override {
        AtTheClock.Open();
        Server.reset();
    }

    Gate AtTheClock{false};
};

/// Each player's sockets may have two messages with the store at once.
class FramesAtOnce : public HeldStore {
protected:
    FramesAtOnce() : HeldStore(2) {}
};

TEST_F(FramesAtOnce, APlayersSocketsBeyondHisShareAreRefusedWhileAnothersAreTaken) {
    const TestPlayer busy = NewPlayer("Badr");
    const TestPlayer other = NewPlayer("Dina");
    Reader first(Url, busy);
    Reader second(Url, busy);
    Reader others(Url, other);
    AtTheClock.Close();
    AtTheClock.AwaitHeld();
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> refusedWhileHeld;
    std::vector<std::string> later;
    bool held = true;
    const auto heard = [&](const std::string& error) {
        const std::scoped_lock lock(mutex);
        (held ? refusedWhileHeld : later).push_back(error);
        changed.notify_all();
    };
    // Four of his at once on two sockets, of which two find his share taken, whichever comes first.
    auto reading = {std::async(std::launch::async, [&] { first.ReadAtOnce(2, heard); }),
                    std::async(std::launch::async, [&] { second.ReadAtOnce(2, heard); }),
                    std::async(std::launch::async, [&] { others.ReadAtOnce(2, heard); })};
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return refusedWhileHeld.size() == 2; });
        held = false;
    }
    AtTheClock.Open();
    for (const auto& each : reading) each.wait();
    EXPECT_THAT(refusedWhileHeld, testing::Each(testing::HasSubstr("Too many at once")));
    // His other two and the other player's two were taken meanwhile, and answered once the store went on.
    EXPECT_THAT(later, testing::ElementsAre("", "", "", ""));
    std::vector<std::string> again;
    second.ReadAtOnce(2, [&](const std::string& error) { again.push_back(error); });
    EXPECT_THAT(again, testing::ElementsAre("", ""));
}

/// Enough of a share for more reads than a socket may have with the store at once.
class SocketBehindTheStore : public HeldStore {
protected:
    SocketBehindTheStore() : HeldStore(64) {}
};

TEST_F(SocketBehindTheStore, StillHasItsRoomFramesReadWhileItsReadsWaitForTheStore) {
    const TestPlayer player = NewPlayer("Badr");
    RoomSeat seat(Url, player);
    AtTheClock.Close();
    AtTheClock.AwaitHeld();
    seat.SendReads("Users-V2/" + player.Id + "/PlayerInfo/PlayerName", 24);
    auto entering = std::async(std::launch::async, [&] { seat.EnterLobby("Hall"); });
    const bool enteredWhileHeld = entering.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    AtTheClock.Open();
    EXPECT_TRUE(enteredWhileHeld);
    entering.get();
    // The reads are all answered once the store goes on, and the socket serves the store again.
    EXPECT_NO_THROW(seat.EnterLobby("Hall"));
}

}  // namespace
