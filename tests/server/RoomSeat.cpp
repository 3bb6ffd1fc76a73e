/*
 * A player's connection to the room service, for tests that need someone in a seat. Nearly
 * everything goes through `Ask`, which sends one numbered request and waits for its answer,
 * storing the room events that arrive meanwhile in `_events`. The methods that look for an outcome
 * clear `_events` first and search it afterwards, so it holds what came in since the last such
 * call. A refusal therefore has to be read before the next of them.
 */
#include "server/RoomSeat.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <stdexcept>

#include "protocol/Database.h"
#include "protocol/Session.h"
#include "protocol/rooms/GameType.h"
#include "server/ServerTest.h"

namespace {

namespace beast = boost::beast;
using namespace protocol;

}  // namespace

// The order is fixed: connect, upgrade to a WebSocket, identify the player by key, then enter the
// room service. Any failure throws, so a constructed seat is ready for use.
RoomSeat::RoomSeat(const std::string& url, const TestPlayer& player) {
    // "http://HOST:PORT"
    const std::string address = url.substr(url.find("//") + 2);
    const std::string host = address.substr(0, address.rfind(':'));
    const std::string port = address.substr(address.rfind(':') + 1);
    boost::asio::connect(_socket.next_layer(), boost::asio::ip::tcp::resolver(_context).resolve(host, port));
    _socket.handshake(address, std::string(SocketPath));
    _socket.binary(true);

    // An empty answer means that the key was accepted.
    if (!Ask(Channel::Session, std::string(IdentifyPrefix) + player.Key).empty())
        throw std::runtime_error("The server does not know the player's key.");
    const RoomRequest connect =
        room_request::Connect{"1", player.Id, base::JsonValue().Set("UserId", player.Id).Dump()};
    // Here the answer itself carries the event, while the later requests find theirs in `_events`.
    const auto answer = DecodeRoomEvent(Ask(Channel::Rooms, Encode(connect)));
    if (!answer || !std::holds_alternative<room_event::Connected>(*answer))
        throw std::runtime_error("The room service refused the player.");
}

// The name is kept because `Lists` enters the same lobby again.
void RoomSeat::EnterLobby(const std::string& name) {
    _lobby = name;
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinLobby{name})));
    if (!Heard<room_event::JoinedLobby>()) throw std::runtime_error("The lobby was not entered.");
}

std::string RoomSeat::Create(int seats, int gameType, const std::string& code) {
    _events.clear();
    RoomOptions options{.MaxPlayers = seats,
                        .Properties = {{GameTypeProperty, gameType}},
                        .LobbyProperties = {GameTypeProperty},
                        .Code = code};
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::CreateRoom{std::move(options), {}})));
    if (auto name = Entered()) return *name;
    throw std::runtime_error("The room was not made.");
}

// After a false result the reason is still in `_events`, where `Refusal` finds it.
bool RoomSeat::Join(const std::string& name, const std::string& code) {
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinRoom{name, {}, code})));
    return Entered().has_value();
}

std::optional<RoomError> RoomSeat::Refusal() const {
    for (const RoomEvent& event : _events) {
        if (const auto* failed = std::get_if<room_event::JoinFailed>(&event)) return failed->Code;
    }
    return std::nullopt;
}

void RoomSeat::Kick(int actor) {
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::Kick{actor})));
}

std::optional<std::string> RoomSeat::JoinAtRandom() {
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinRandomRoom{.MaxPlayers = 2})));
    return Entered();
}

// Besides returning the room's name it takes over the seat's actor number and grant. Without a
// `JoinedRoom` event both keep their former values.
std::optional<std::string> RoomSeat::Entered() {
    for (const RoomEvent& event : _events) {
        if (const auto* joined = std::get_if<room_event::JoinedRoom>(&event)) {
            _actor = joined->LocalActor;
            _grant = joined->State.Grant;
            return joined->State.Name;
        }
    }
    return std::nullopt;
}

void RoomSeat::Leave() {
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::LeaveRoom{})));
}

void RoomSeat::Hide() {
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::ChangeRoom{.IsVisible = false})));
}

// Writes without waiting for answers, so many requests can be under way at once. Each still takes
// a number: after request 5, three reads are 6, 7 and 8, and the next `Ask` is 9. That `Ask` reads
// past frames of channels other than the rooms'.
void RoomSeat::SendReads(const std::string& path, int count) {
    const std::string read = base::ToJson(DatabaseRequest{.Path = path});
    for (int i = 0; i < count; ++i)
        _socket.write(boost::asio::buffer(Frame{Channel::Database, ++_lastRequest, read}.Encode()));
}

void RoomSeat::KeepAlive() {
    _socket.ping({});
}

// Entering the lobby again makes the server send its list anew. A room that the list mentions only
// as removed does not count.
bool RoomSeat::Lists(const std::string& name) {
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinLobby{_lobby})));
    return std::ranges::any_of(_events, [&](const RoomEvent& event) {
        const auto* list = std::get_if<room_event::RoomList>(&event);
        return list && std::ranges::any_of(list->Changed, [&](const RoomInfo& room) {
                   return room.Name == name && !room.RemovedFromList;
               });
    });
}

std::string RoomSeat::SentOnToJoin(const std::string& name) {
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinRoom{name, {}})));
    return SentOn();
}

std::string RoomSeat::SentOnToSearch(int gameType) {
    _events.clear();
    Ask(Channel::Rooms, Encode(RoomRequest(room_request::JoinRandomRoom{{{GameTypeProperty, gameType}}, 2})));
    return SentOn();
}

// Gives the server named by an `Elsewhere` refusal. It is empty when the join succeeded or failed
// for another reason.
std::string RoomSeat::SentOn() const {
    for (const RoomEvent& event : _events) {
        const auto* failed = std::get_if<room_event::JoinFailed>(&event);
        if (failed && failed->Code == RoomError::Elsewhere) return failed->Server;
    }
    return {};
}

// Returns as soon as the answer with its own number arrives. Events sent after that stay in the
// socket until the next `Ask` reads them.
std::string RoomSeat::Ask(Channel channel, const std::string& payload) {
    const std::uint64_t number = ++_lastRequest;
    _socket.write(boost::asio::buffer(Frame{channel, number, payload}.Encode()));
    // Cleared after each message, since `read` appends to what the buffer holds.
    for (beast::flat_buffer buffer;; buffer.clear()) {
        _socket.read(buffer);
        const std::string message = beast::buffers_to_string(buffer.data());
        const auto frame = Frame::Decode(message);
        if (!frame) throw std::runtime_error("The server sent a malformed frame.");
        // Checked before the channel, because an answer on the rooms' channel would otherwise be
        // taken for an event.
        if (frame->Request == number) return std::string(frame->Payload);
        if (frame->Service != Channel::Rooms) continue;
        if (auto event = DecodeRoomEvent(frame->Payload)) _events.push_back(std::move(*event));
    }
}

// `Event` appears in no parameter, so callers have to spell it out, as `EnterLobby` does.
template <class Event>
bool RoomSeat::Heard() const {
    return std::ranges::any_of(_events,
                               [](const RoomEvent& event) { return std::holds_alternative<Event>(event); });
}
