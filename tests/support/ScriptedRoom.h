#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosted/rooms/RoomClient.h"

namespace test {

/// Stands where the room service would: records what the client sends and lets a test speak for its peers.
class ScriptedRoom {
public:
    ScriptedRoom() { hosted::RoomClient::Instance().SetTransport(Factory()); }

    /// For a client that is to reach this room service, as when another sends it here.
    hosted::RoomTransport::Factory Factory() const {
        return [state = _state](hosted::RoomTransport::Receiver receive) {
            state->Receive = std::move(receive);
            return std::make_unique<Transport>(state);
        };
    }

    /// The client handles it at the start of its next frame.
    void Deliver(hosted::RoomEvent event) const { _state->Receive(std::move(event)); }

    void Call(int sender, std::string view, std::string method, hosted::RoomValues arguments = {}) const {
        Deliver(
            hosted::room_event::Called{sender, {std::move(view), std::move(method), std::move(arguments)}});
    }

    /// The calls of that name that the client has sent.
    std::vector<hosted::room_request::Call> Sent(std::string_view method) const {
        std::vector<hosted::room_request::Call> calls;
        for (const auto& request : _state->Requests) {
            const auto* call = std::get_if<hosted::room_request::Call>(&request);
            if (call && call->Method == method) calls.push_back(*call);
        }
        return calls;
    }

    const std::vector<hosted::RoomRequest>& Requests() const { return _state->Requests; }

    /// The requests of that kind that the client has sent.
    template <class Request>
    std::vector<Request> RequestsOf() const {
        std::vector<Request> found;
        for (const auto& sent : _state->Requests) {
            if (const auto* wanted = std::get_if<Request>(&sent)) found.push_back(*wanted);
        }
        return found;
    }

private:
    struct State {
        hosted::RoomTransport::Receiver Receive;
        std::vector<hosted::RoomRequest> Requests;
    };

    struct Transport : hosted::RoomTransport {
        explicit Transport(std::shared_ptr<State> state) : Shared(std::move(state)) {}
        void Send(const hosted::RoomRequest& request) override { Shared->Requests.push_back(request); }
        std::shared_ptr<State> Shared;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace test
