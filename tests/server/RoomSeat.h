#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "protocol/rooms/Messages.h"

struct TestPlayer;

/// A player's own socket to the real server, through which he sits in rooms as the game does.
class RoomSeat {
public:
    /// Returns once the server knows who is on the socket and has let him into the room service.
    RoomSeat(const std::string& url, const TestPlayer& player);

    /// Where his later rooms are made and looked for.
    void EnterLobby(const std::string& name);
    /// The name of the new room, which he sits in on return.
    std::string Create(int seats, int gameType);
    /// True if he sits in it on return.
    bool Join(const std::string& name);
    /// The name of the room that a search for any two-seat room put him in, or nothing.
    std::optional<std::string> JoinAtRandom();
    void Leave();

private:
    /// Returns the answer's payload, once the server has handled the request.
    std::string Ask(protocol::Channel channel, const std::string& payload);
    template <class Event>
    bool Heard() const;

    boost::asio::io_context _context;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> _socket{_context};
    std::uint64_t _lastRequest = 0;
    std::vector<protocol::RoomEvent> _events;
};
