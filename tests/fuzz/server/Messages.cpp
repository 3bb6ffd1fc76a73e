// A step is a client's digit and its message. The message "x" closes the socket, and "t" lets a second pass.
#include "base/Utf8.h"
#include "fuzz/Targets.h"
#include "fuzz/server/Sandbox.h"
#include "server/rooms/RoomService.h"

namespace fuzz {
namespace {

using protocol::Channel;
using protocol::Frame;

/// Routes as the network does.
class Client final : public server::Peer {
public:
    Client(server::Hub& hub, server::RoomService& rooms) : _hub(hub), _rooms(rooms) {}
    ~Client() override {
        // Both services are told while the client's members still exist, so a Send they make in
        // answer still has a list to go to.
        _rooms.OnClosed(*this);
        _hub.OnClosed(*this);
    }

    void Say(std::string_view message) {
        // Bytes that are no frame are dropped here and reach neither service.
        const auto frame = Frame::Decode(message);
        if (!frame) return;
        frame->Service == Channel::Rooms ? _rooms.OnFrame(*this, *frame) : _hub.OnMessage(*this, message);
        // Close only sets the flag, so a socket closed by a service while it handled the message
        // shows up here.
        Check(!_isClosed, "no service throws");
    }

    void CheckReceived() {
        // The exchange empties the list first, so each frame is checked once.
        for (const std::string& message : std::exchange(_received, {})) {
            Sandbox::CheckOutput(message);
            const Frame frame = Frame::Decode(message).value();
            if (frame.Payload.empty()) continue;
            if (frame.Service == Channel::Rooms) {
                Check(protocol::DecodeRoomEvent(frame.Payload).has_value(), "a room's event can be read");
            } else if (frame.Service == Channel::Database) {
                Check(base::JsonValue::Parse(frame.Payload).has_value(), "the database's reply can be read");
            }
        }
    }

    void Send(std::string frame) override { _received.push_back(std::move(frame)); }
    void Close() override { _isClosed = true; }
    void SetUser(std::string userId, bool isBanned) override {
        // The old name is read before the base class overwrites it, and the rooms are told after
        // the change, so they can see both the old user and the new one.
        const std::string previous = UserId();
        Peer::SetUser(std::move(userId), isBanned);
        _rooms.OnUserChanged(*this, previous);
    }

private:
    server::Hub& _hub;
    server::RoomService& _rooms;
    std::vector<std::string> _received;
    bool _isClosed = false;
};

}  // namespace

void Messages(std::string_view input) {
    Sandbox& sandbox = Sandbox::Instance();
    sandbox.Try([&] {
        // Declared before the clients and so destroyed after them: their destructors still call
        // it. Both end inside the lambda, so the closing of the sockets is covered by Try's checks
        // and its undoing.
        server::RoomService rooms;
        std::array<std::optional<Client>, 3> clients;
        for (const std::string& step : sandbox.Steps(input)) {
            std::optional<Client>& client = clients[static_cast<unsigned char>(step[0]) % clients.size()];
            const std::string_view message = std::string_view(step).substr(1);
            if (message == "x") {
                // Runs the destructor, which tells the services. The next message with this digit
                // opens a new client.
                client.reset();
            } else if (message == "t") {
                rooms.Tick();
            } else {
                if (!client) client.emplace(sandbox.Server.Sockets(), rooms);
                client->Say(message);
            }
            // One client's message can make the services send to the others, so all of them are
            // looked at after each step.
            for (auto& each : clients) {
                if (each) each->CheckReceived();
            }
        }
    });
}

}  // namespace fuzz
