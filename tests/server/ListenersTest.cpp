#include <gmock/gmock.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "protocol/Database.h"
#include "protocol/Session.h"
#include "records/PublicChat.h"
#include "server/ServerTest.h"
#include "server/database/Listeners.h"

namespace {

using server::Listeners;
using testing::HasSubstr;

const std::string Thread = "Chat-Threads/Messages/" + std::string(Pelvar::PublicChat::PublicThreadId);
const std::string Messages = Thread + "/Messages";
/// The last message by its text, as the flood chose it: every message is read and sorted for one.
const protocol::Query LastByText{.OrderByChild = "0", .LimitToLast = 1};

/// A player's bare socket, signed in, that asks for listeners and reads what the server says of them.
class Follower {
public:
    Follower(const std::string& url, const TestPlayer& player) {
        const std::string address = url.substr(url.find("//") + 2);
        boost::asio::connect(_socket.next_layer(), boost::asio::ip::tcp::resolver(_context).resolve(
                                                       address.substr(0, address.rfind(':')),
                                                       address.substr(address.rfind(':') + 1)));
        _socket.handshake(address, std::string(protocol::SocketPath));
        _socket.binary(true);
        Write(protocol::Channel::Session, std::string(protocol::IdentifyPrefix) + player.Key);
        EXPECT_EQ(Answer(), "") << "signed in";
    }

    /// The error of the answer, empty if the listener was taken.
    std::string Listen(std::int64_t number, const std::string& path, const protocol::Query& query = {}) {
        Write(protocol::Channel::Database,
              base::ToJson(protocol::DatabaseRequest{.Operation = protocol::DatabaseOperation::Listen,
                                                     .Path = path,
                                                     .Selection = query,
                                                     .Listener = number}));
        return base::FromJson<protocol::DatabaseReply>(Answer())
            .value_or(protocol::DatabaseReply{.Error = "?"})
            .Error;
    }

    /// How many listeners have been taken.
    int ListenUntilRefused(int most, const std::string& path, const protocol::Query& query = {}) {
        for (int taken = 0; taken < most; ++taken) {
            if (const std::string error = Listen(++_lastListener, path, query); !error.empty()) {
                LastRefusal = error;
                return taken;
            }
        }
        return most;
    }

    /// The news that came for each listener until now, in order: its values' texts and its error.
    std::map<std::int64_t, std::vector<std::string>> News() {
        // The answer to a read comes after whatever the server told the socket before it.
        Write(protocol::Channel::Database, base::ToJson(protocol::DatabaseRequest{.Path = "GameData/State"}));
        Answer();
        return std::exchange(_news, {});
    }

    std::string LastRefusal;

private:
    void Write(protocol::Channel channel, const std::string& payload) {
        _socket.write(boost::asio::buffer(protocol::Frame{channel, ++_lastRequest, payload}.Encode()));
    }

    /// The payload of the answer to the last request; the news before it is kept.
    std::string Answer() {
        for (;;) {
            boost::beast::flat_buffer buffer;
            _socket.read(buffer);
            const std::string message = boost::beast::buffers_to_string(buffer.data());
            const auto frame = protocol::Frame::Decode(message);
            if (!frame) return "?";
            if (frame->Request == _lastRequest) return std::string(frame->Payload);
            if (const auto news = base::FromJson<protocol::DatabaseReply>(frame->Payload)) {
                _news[news->Listener].push_back(news->Error.empty() ? news->Value.Dump() : news->Error);
            }
        }
    }

    boost::asio::io_context _context;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> _socket{_context};
    std::uint64_t _lastRequest = 0;
    std::int64_t _lastListener = 0;
    std::map<std::int64_t, std::vector<std::string>> _news;
};

class ListenerFlood : public ServerTest {
protected:
    ListenerFlood() {
        Server.reset();
        Settings.Limits.ChatPosts = {.Burst = 1000, .RefillMs = 1};
        Restart();
    }

    void PostToChat(const TestPlayer& player, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(Call(player, "AddThreadMessage_V2",
                           {{"threadId", std::string(Pelvar::PublicChat::PublicThreadId)},
                            {"message", "message " + std::to_string(i)},
                            {"bubbleIndex", "0"},
                            {"fontColorIndex", "0"}})
                          .Status,
                      201);
            ++Time;
        }
    }

    TestPlayer Flooder = NewPlayer("Fahd");
    TestPlayer Honest = NewPlayer("Huda");
};

TEST_F(ListenerFlood, EachSocketAndEachAccountHoldOnlySoMany) {
    const std::string own = "Users-V2/" + Flooder.Id + "/PlayerInfo";
    std::optional<Follower> first(std::in_place, Url, Flooder);
    EXPECT_EQ(first->ListenUntilRefused(1000, own), int(Listeners::MostPerPeer));
    EXPECT_THAT(first->LastRefusal, HasSubstr("Too many listeners"));
    // Another socket of his has room of its own, but only up to the account's share.
    Follower second(Url, Flooder);
    EXPECT_EQ(second.ListenUntilRefused(1000, own), int(Listeners::MostPerAccount - Listeners::MostPerPeer));
    Follower third(Url, Flooder);
    EXPECT_EQ(third.ListenUntilRefused(1, own), 0);
    // Nobody else is held back by him, and a closed socket gives its share back.
    Follower honest(Url, Honest);
    EXPECT_EQ(honest.Listen(1, "Users-V2/" + Honest.Id + "/PlayerInfo"), "");
    first.emplace(Url, Flooder);
    EXPECT_EQ(first->Listen(1, own), "");
}

TEST_F(ListenerFlood, AQueryThatReadsFarMoreThanItReturnsIsPaidForByItsAccount) {
    PostToChat(Honest, 50);
    Follower first(Url, Flooder);
    Follower second(Url, Flooder);
    const int taken = first.ListenUntilRefused(1000, Messages, LastByText) +
                      second.ListenUntilRefused(1000, Messages, LastByText);
    // Each reads every one of the 50 messages' texts to return one message.
    EXPECT_LE(taken * 2 * 50, int(Listeners::MostRowsPerAccount));
    EXPECT_THAT(second.LastRefusal, HasSubstr("Too much"));
    // Another player who follows the same is not held back by him.
    Follower honest(Url, Honest);
    EXPECT_EQ(honest.Listen(1, Messages, LastByText), "");
}

TEST_F(ListenerFlood, ListenersWhoseReadsGrowCostTheirAccountAndNoOneElse) {
    PostToChat(Honest, 5);
    Follower first(Url, Flooder);
    Follower second(Url, Flooder);
    const int half = int(Listeners::MostPerPeer);
    ASSERT_EQ(first.ListenUntilRefused(half, Messages, LastByText), half);
    ASSERT_EQ(second.ListenUntilRefused(half, Messages, LastByText), half);
    Follower honest(Url, Honest);
    ASSERT_EQ(honest.Listen(1, Thread + "/MessageIds"), "");

    PostToChat(Honest, 45);
    int ended = 0;
    for (Follower* follower : {&first, &second}) {
        for (const auto& [listener, news] : follower->News()) {
            ended += int(std::ranges::count_if(
                news, [](const std::string& each) { return each.find("Too much") != std::string::npos; }));
        }
    }
    // By the last post each read went through 2 rows of each of the 50 messages.
    EXPECT_GT(ended, 0);
    EXPECT_LE(2 * 50 * (2 * half - ended), int(Listeners::MostRowsPerAccount));
    // The honest player heard every post.
    const auto heard = honest.News();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.begin()->second.size(), 45u);
}

}  // namespace
