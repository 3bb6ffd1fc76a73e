// Networked objects, their remote calls and their streams.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "hosted/rooms/NetworkView.h"
#include "hosted/rooms/RoomClient.h"

namespace hosted {
namespace {

/// The id of an object starts with its maker's number, so that nobody can take another's.
std::string IdPrefix(int actor) {
    // Actor 3's fifth object gets "3:5". The colon ends the number, so "1:" is no prefix of
    // "12:7".
    return fmt::format("{}:", actor);
}

}  // namespace

void RoomClient::DefineTemplate(const engine::Lifetime& owner, std::string name,
                                std::function<void(engine::Node&)> build) {
    // Defining a name again replaces its former template.
    _templates[std::move(name)] = {owner, std::move(build)};
}

engine::Node* RoomClient::Instantiate(std::string templateName, RoomValues data) {
    return Make(std::move(templateName), std::move(data), false);
}

engine::Node* RoomClient::InstantiateRoomObject(std::string templateName, RoomValues data) {
    return IsMasterClient() ? Make(std::move(templateName), std::move(data), true) : nullptr;
}

// The request goes out before the local build, so whatever the template's builder sends follows
// the object itself. The maker builds through the same `Build` as the devices that receive the
// object.
engine::Node* RoomClient::Make(std::string templateName, RoomValues data, bool ownedByRoom) {
    if (!InRoom()) return nullptr;
    const room_request::Instantiate object{IdPrefix(_localActor) + std::to_string(++_objectsMade),
                                           std::move(templateName), std::move(data), ownedByRoom};
    Send(object);
    return Build(object, _localActor);
}

engine::Node* RoomClient::Build(const room_request::Instantiate& object, int sender) {
    const auto found = _templates.find(object.Template);
    // A template stays in the map after its owner is gone, so the owner is tested before its
    // builder may run.
    const bool known = found != _templates.end() && found->second.Owner;
    if (!Describe(object.Template, sender, false).Require(known, "no such template")) return nullptr;

    // In force until the return, so it spans both the setting of the view's fields and the
    // template's builder.
    const engine::ActivationHold hold;
    auto& node = engine::Node::Create(object.Template);
    auto& view = NetworkView::Attach(node, object.View);
    view._instantiated = true;
    // Owner 0 stands for the room. A room object made by actor 2 is therefore not locally owned
    // even on actor 2's device, and `CutOffObjects(2)` leaves it alone.
    view._ownerActor = object.OwnedByRoom ? 0 : sender;
    view._ownedLocally = view._ownerActor == _localActor;
    view._data = object.Data;
    // Runs last, so that the builder already finds the view's owner and data in place.
    found->second.Build(node);
    return &node;
}

void RoomClient::Register(NetworkView& view) {
    // Entries of views that are gone are swept out here, so the map does not grow with each object
    // ever made.
    std::erase_if(_views, [](const auto& entry) { return !entry.second; });
    _views[view.Id()] = view;
}

NetworkView* RoomClient::FindView(std::string_view id) const {
    const auto found = _views.find(id);
    return found == _views.end() ? nullptr : found->second.Get();
}

// With an actor, cuts off the objects that this actor owns; with nothing, the instantiated objects
// of all owners. Views that were not instantiated keep their entries. The nodes are not destroyed
// here: their views are marked as unconnected and can no longer be found by id.
void RoomClient::CutOffObjects(std::optional<int> ownerActor) {
    std::erase_if(_views, [&](const auto& entry) {
        NetworkView* view = entry.second.Get();
        if (!view) return true;
        if (!view->_instantiated || (ownerActor && view->_ownerActor != *ownerActor)) return false;
        view->_connected = false;
        return true;
    });
}

void RoomClient::SendCall(const room_request::Call& call) {
    if (!InRoom()) return;
    // A master's call to the master needs no trip to the server.
    const bool onlyHere = call.Target == CallTarget::MasterClient && IsMasterClient();
    // Sent before it runs here, so that the calls its handler makes come after it everywhere.
    if (!onlyHere) Send(call);
    if (onlyHere || call.Target == CallTarget::All || call.Target == CallTarget::AllBuffered) {
        // Goes through the handler for received calls, so a local call gets its view and its
        // `CallInfo` in the same way.
        Handle(room_event::Called{_localActor, call});
    }
}

void RoomClient::WriteStreams() {
    if (!InRoom() || _offline) return;
    // Walks a copy, because `_write` runs code of the object, which may register or cut off views
    // and so change `_views` under the loop.
    for (const auto views = _views; const auto& [id, view] : views) {
        if (!view || !view->_streamOwner || !view->IsMine()) continue;
        engine::RunLogged([&] {
            if (RoomValues record = view->_write(); !record.empty()) {
                Send(room_request::Stream{id, std::move(record)});
            }
        });
    }
}

void RoomClient::Handle(const room_event::Called& event) {
    // `InRoom` is tested first because `Describe` reads the room. A call for an unknown view is
    // dropped silently.
    const NetworkView* view = InRoom() ? FindView(event.Call.View) : nullptr;
    if (view) view->Receive(event.Call.Arguments, Describe(event.Call.Method, event.Sender, event.Replayed));
}

void RoomClient::Handle(const room_event::Instantiated& event) {
    if (!InRoom()) return;
    const auto& object = event.Object;
    const CallInfo call = Describe(object.Template, event.Sender, event.Replayed);
    // A replayed object of the room may come from a master of long ago; the server checked it then.
    const bool allowed = !object.OwnedByRoom || call.FromMaster || call.Replayed;
    // Actor 4 may announce "4:9" but not "2:9". An id already in use is refused too, as `Register`
    // would put the new view in place of the old one.
    if (call.Require(allowed, "only the master makes objects for the room") &&
        call.Require(object.View.starts_with(IdPrefix(event.Sender)) && !FindView(object.View), "bad id")) {
        Build(object, event.Sender);
    }
}

void RoomClient::Handle(const room_event::Streamed& event) {
    const NetworkView* view = InRoom() ? FindView(event.Record.View) : nullptr;
    if (!view || !view->_streamOwner) return;
    const CallInfo call = Describe("a stream record", event.Sender, false);
    // A room object has no owning player, so the master writes its stream, and for a short while a
    // replaced master may too. Other objects take records from their owner alone.
    const bool controls = view->_ownerActor == 0 ? call.FromMaster : view->_ownerActor == event.Sender;
    if (call.Require(controls, "the object is not the sender's") &&
        call.Require(std::ranges::all_of(event.Record.Values, IsFinite), "a number is not finite")) {
        view->_read(event.Record.Values, call);
    }
}

}  // namespace hosted
