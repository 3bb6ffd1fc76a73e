/*
 * Ties a node to the room under an id, sends its calls through RoomClient and runs the handlers
 * for calls that arrive. Attach must come first, since it sets the id and registers the view.
 * Receive looks up the handler that On stored and runs it only after its checks pass.
 */
#include "hosted/rooms/NetworkView.h"

#include <algorithm>

#include "hosted/rooms/RoomClient.h"

namespace hosted {

NetworkView& NetworkView::Attach(engine::Node& node, std::string id) {
    // A node that already has a view keeps it with its old id; the id passed here is then ignored.
    if (auto* existing = node.Get<NetworkView>()) return *existing;
    auto& view = node.Add<NetworkView>();
    view._id = std::move(id);
    RoomClient::Instance().Register(view);
    return view;
}

void NetworkView::Stream(const engine::Lifetime& owner, std::function<RoomValues()> write,
                         std::function<void(const RoomValues&, const CallInfo&)> read) {
    _streamOwner = owner;
    _write = std::move(write);
    _read = std::move(read);
}

bool NetworkView::IsMine() const {
    // Owner 0 means that no player owns the object, so the answer moves with the master role.
    return _ownerActor == 0 ? RoomClient::Instance().IsMasterClient() : _ownedLocally;
}

void NetworkView::Send(std::string name, CallTarget target, RoomValues arguments) const {
    if (_connected) RoomClient::Instance().SendCall({_id, std::move(name), std::move(arguments), target});
}

void NetworkView::Receive(const RoomValues& arguments, const CallInfo& call) const {
    const auto found = _handlers.find(call.Method);
    // The handler holds its receiver by reference, so it may run only while the owner is alive.
    if (!call.Require(found != _handlers.end() && found->second.Owner, "nothing handles it")) return;
    // A copy, because a handler may register another.
    const Handler handler = found->second;
    if (!call.Require(std::ranges::all_of(arguments, IsFinite), "a number is not finite")) return;
    if (!call.Require(!handler.Allowed || handler.Allowed(call), "the sender may not make it now")) return;
    // Run reports false without calling the method when the count or a type differs.
    call.Require(handler.Run(arguments, call), "its arguments have the wrong types");
}

}  // namespace hosted
