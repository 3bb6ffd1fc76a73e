#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Node.h"
#include "hosted/rooms/CallInfo.h"
#include "hosted/rooms/Room.h"

namespace hosted {

/// A node's identity in the room: it carries remote calls and a state stream between the node's copies.
///
///     _view = NetworkView::Attach(GetNode(), "Powder");
///     _view->On("Tap", *this, &PowderSystem::Tap, SentByMaster);
///     _view->Call("Tap", CallTarget::All, uses);
class NetworkView final : public engine::Component {
public:
    using SenderCheck = std::function<bool(const CallInfo&)>;

    /// The view of a scene's object, added if the node has none. `id` is the same on every device.
    static NetworkView& Attach(engine::Node& node, std::string id);

    /// Handles a remote call. The method takes `RoomValue` types and may take a `const CallInfo&` last. A
    /// call is dropped and logged if its arguments have other types, are not finite, or `allowed` refuses it.
    template <class T, class... Parameters>
    void On(std::string name, T& receiver, void (T::*method)(Parameters...), SenderCheck allowed = {}) {
        auto run = [&receiver, method](const RoomValues& arguments, const CallInfo& call) {
            return Unpack(receiver, method, arguments, call, std::index_sequence_for<Parameters...>());
        };
        _handlers[std::move(name)] = {receiver.Life(), std::move(run), std::move(allowed)};
    }

    /// Does nothing outside a room.
    template <class... Arguments>
    void Call(std::string name, CallTarget target, Arguments&&... arguments) const {
        Send(std::move(name), target, {RoomValue(std::forward<Arguments>(arguments))...});
    }

    /// `write` is asked once a frame on the device that controls the object, and returns nothing to skip
    /// that frame. `read` gets the records on the others, and must check their shape.
    void Stream(const engine::Lifetime& owner, std::function<RoomValues()> write,
                std::function<void(const RoomValues&, const CallInfo&)> read);

    const std::string& Id() const { return _id; }
    /// 0 for an object of the scene or of the room.
    int OwnerActor() const { return _ownerActor; }
    /// This device made the object, or it is the room's and this device is the master.
    bool IsMine() const;
    /// An object whose owner has left, or whose room this device has left, is cut off from the room but
    /// stays in the scene until the game destroys it.
    bool IsConnected() const { return _connected; }
    /// What `RoomClient::Instantiate` was given. It may come from a peer.
    const RoomValues& InstantiationData() const { return _data; }

private:
    friend class RoomClient;

    struct Handler {
        engine::Lifetime Owner;
        std::function<bool(const RoomValues&, const CallInfo&)> Run;
        SenderCheck Allowed;
    };

    template <class Parameter>
    static const Parameter* Pick(const RoomValues& arguments, std::size_t index, const CallInfo& call) {
        if constexpr (std::is_same_v<Parameter, CallInfo>) {
            return &call;
        } else {
            return std::get_if<Parameter>(&arguments[index]);
        }
    }

    template <class T, class... Parameters, std::size_t... Indices>
    static bool Unpack(T& receiver, void (T::*method)(Parameters...), const RoomValues& arguments,
                       [[maybe_unused]] const CallInfo& call, std::index_sequence<Indices...>) {
        constexpr std::size_t Count = (0 + ... + !std::is_same_v<std::decay_t<Parameters>, CallInfo>);
        if (arguments.size() != Count) return false;
        [[maybe_unused]] const std::tuple picked{Pick<std::decay_t<Parameters>>(arguments, Indices, call)...};
        if (!(... && std::get<Indices>(picked))) return false;
        (receiver.*method)(*std::get<Indices>(picked)...);
        return true;
    }

    void Send(std::string name, CallTarget target, RoomValues arguments) const;
    void Receive(const RoomValues& arguments, const CallInfo& call) const;

    std::string _id;
    int _ownerActor = 0;
    bool _ownedLocally = false;
    bool _instantiated = false;
    bool _connected = true;
    RoomValues _data;
    std::map<std::string, Handler, std::less<>> _handlers;
    engine::Lifetime _streamOwner;
    std::function<RoomValues()> _write;
    std::function<void(const RoomValues&, const CallInfo&)> _read;
};

}  // namespace hosted
