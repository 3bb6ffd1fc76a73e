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
    /// The name of the new room, which he sits in on return. Its game type is listed in the lobby, as the
    /// game lists it. A room with a code is entered by name with it or with the room's grant.
    std::string Create(int seats, int gameType, const std::string& code = {});
    /// True if he sits in it on return; otherwise `Refusal` tells why.
    bool Join(const std::string& name, const std::string& code = {});
    std::optional<protocol::RoomError> Refusal() const;
    /// His actor number in the room that he last entered, and that room's grant.
    int Actor() const { return _actor; }
    const std::string& Grant() const { return _grant; }
    /// As the master: sends that actor out of the room.
    void Kick(int actor);
    /// The name of the room that a search for any two-seat room put him in, or nothing.
    std::optional<std::string> JoinAtRandom();
    void Leave();
    /// As the master does when the match begins: the lobby no longer lists the room.
    void Hide();

    /// Sends reads of the node at once, and leaves their answers to be passed over by the requests after
    /// them.
    void SendReads(const std::string& path, int count);

    /// Tells the server that the socket is still in use, as the game's reads do: it closes one that has been
    /// silent for a few seconds.
    void KeepAlive();

    /// Whether the lobby that he is in lists the room, as he hears it on entering it again.
    bool Lists(const std::string& name);
    /// Where a join of the room by name was sent on to: another server's address, or empty when it was not.
    std::string SentOnToJoin(const std::string& name);
    /// The same for a search for a two-seat room of that game type.
    std::string SentOnToSearch(int gameType);

private:
    /// Returns the answer's payload, once the server has handled the request.
    std::string Ask(protocol::Channel channel, const std::string& payload);
    template <class Event>
    bool Heard() const;
    /// From the refusal of the last request.
    std::string SentOn() const;
    /// The name of the room that the last request put him in, if it did.
    std::optional<std::string> Entered();

    boost::asio::io_context _context;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> _socket{_context};
    std::uint64_t _lastRequest = 0;
    std::string _lobby;
    int _actor = 0;
    std::string _grant;
    std::vector<protocol::RoomEvent> _events;
};
