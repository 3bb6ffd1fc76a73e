#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "hosted/rooms/CallInfo.h"
#include "hosted/rooms/RoomCallbacks.h"
#include "hosted/rooms/RoomTransport.h"

namespace hosted {

class NetworkView;

/// This device's side of the room service, over the server or offline within the process.
///
/// Online, what arrives is handled at the start of a frame. Offline, every request is answered inside the
/// call. In both, leaving and disconnecting report at once, and a request made at the wrong time is logged
/// and returns false.
class RoomClient : public engine::Object {
public:
    static RoomClient& Instance();
    RoomClient();

    /// How `Connect` reaches the server. Without one, connecting fails.
    void SetTransport(RoomTransport::Factory factory) { _makeTransport = std::move(factory); }
    /// How a join that is sent to another server, which holds the room, reaches that server. Without one,
    /// such a join fails.
    void SetTransportTo(std::function<RoomTransport::Factory(const std::string& server)> factory) {
        _makeTransportTo = std::move(factory);
    }
    void AddCallbacks(const engine::Lifetime& owner, RoomCallbacks& callbacks);
    void RemoveCallbacks(const engine::Lifetime& owner);

    // Connection. The three fields are read when connecting.

    std::string AppVersion;
    std::string UserId;
    std::string NickName;

    bool Connect();
    /// Also ends offline mode. Does nothing when already disconnected.
    void Disconnect();
    bool OfflineMode() const { return _offline; }
    /// Switching it on closes any connection and reports `OnConnectedToMaster`. Switching it off is silent.
    void SetOfflineMode(bool offline);
    /// From `Connect` on, and in offline mode.
    bool IsConnected() const { return _state != State::Disconnected; }
    /// Connected, and not waiting to get in or out of a lobby or room.
    bool IsConnectedAndReady() const;

    // Lobbies and rooms

    bool JoinLobby(std::string name = {});
    bool InLobby() const { return _state == State::InLobby; }
    /// The lobby joined or being joined last; the default one has no name.
    const std::string& LobbyName() const { return _lobbyName; }
    bool CreateRoom(RoomOptions options);
    /// `code`: for a room with a code, the code or the room's grant.
    bool JoinRoom(std::string name, std::string code = {});
    /// Offline, this makes a room.
    bool JoinRandomRoom(RoomProperties expected = {}, int maxPlayers = 0);
    void LeaveRoom();

    bool InRoom() const { return _room.has_value(); }
    /// Nothing outside a room. Do not keep it.
    const Room* CurrentRoom() const { return _room ? &*_room : nullptr; }
    /// Empty outside a room.
    const std::vector<RoomPlayer>& PlayerList() const;
    RoomPlayer LocalPlayer() const { return {_localActor, UserId, NickName, _playerProperties}; }
    int LocalActor() const { return _localActor; }
    /// Always true in offline mode.
    bool IsMasterClient() const;

    // Changes apply here at once, and merge with the properties already set.

    void SetRoomProperties(RoomProperties changed);
    void SetRoomVisible(bool visible);
    void SetRoomOpen(bool open);
    /// The local player's. They are kept from room to room.
    void SetPlayerProperties(RoomProperties changed);

    /// Only the master can.
    bool SetMasterClient(int actorNumber);
    bool Kick(int actorNumber);

    // Networked objects

    /// `build` adds the components to a new root node that has its `NetworkView`. An object is dropped if its
    /// template's owner is gone.
    void DefineTemplate(const engine::Lifetime& owner, std::string name,
                        std::function<void(engine::Node&)> build);
    /// Made here at once, and then on every other device. Nothing outside a room.
    engine::Node* Instantiate(std::string templateName, RoomValues data);
    /// For the master: an object that stays when its maker leaves, controlled by whoever is master.
    engine::Node* InstantiateRoomObject(std::string templateName, RoomValues data);

    // Scenes

    /// A scene that the master loads through `LoadLevel` is loaded here too, if this agrees.
    std::function<bool(int sceneIndex)> MayFollowMasterTo;
    /// Incoming messages wait until the new scene's objects have started.
    void LoadLevel(int sceneIndex);

    /// Makes incoming messages wait until `ResumeIncoming`, or until the owner is gone, for a device that
    /// must finish with one message before it can understand the next.
    void HoldIncoming(const engine::Lifetime& owner) { _hold = owner; }
    void ResumeIncoming() { _hold = {}; }

private:
    friend class NetworkView;

    enum class State {
        Disconnected,
        Connecting,
        Connected,
        JoiningLobby,
        InLobby,
        Creating,
        JoiningByName,
        JoiningAtRandom,
        InRoom,
        Leaving,
    };

    struct Template {
        engine::Lifetime Owner;
        std::function<void(engine::Node&)> Build;
    };

    void Open(const RoomTransport::Factory& factory);
    void Close();
    void Send(const RoomRequest& request);
    bool BeginRequest(State state, const RoomRequest& request);
    void DropRoom();
    void ChangeRoom(const room_request::ChangeRoom& change);
    void Apply(const room_request::ChangeRoom& change);
    void FollowMasterScene(const RoomProperties& properties);
    void DispatchIncoming();
    void Dispatch(const RoomEvent& event);
    void Notify(const std::function<void(RoomCallbacks&)>& report);

    void Register(NetworkView& view);
    NetworkView* FindView(std::string_view id) const;
    engine::Node* Make(std::string templateName, RoomValues data, bool ownedByRoom);
    engine::Node* Build(const room_request::Instantiate& object, int sender);
    void CutOffObjects(std::optional<int> ownerActor);
    void SendCall(const room_request::Call& call);
    void WriteStreams();
    CallInfo Describe(std::string method, int sender, bool replayed) const;

    void Handle(const room_event::Connected&);
    void Handle(const room_event::Disconnected& event);
    void Handle(const room_event::JoinedLobby&);
    void Handle(const room_event::RoomList& event);
    void Handle(const room_event::JoinedRoom& event);
    void Handle(const room_event::JoinFailed& event);
    void Handle(const room_event::LeftRoom&);
    void Handle(const room_event::PlayerEntered& event);
    void Handle(const room_event::PlayerLeft& event);
    void Handle(const room_event::MasterChanged& event);
    void Handle(const room_event::RoomChanged& event);
    void Handle(const room_event::PlayerChanged& event);
    void Handle(const room_event::Called& event);
    void Handle(const room_event::Instantiated& event);
    void Handle(const room_event::Streamed& event);

    /// A join under way at the server that holds the room: its name, and the request that led there.
    struct Redirect {
        std::string Room;
        State Request;
        std::string Code;
    };
    bool FollowRedirect(const room_event::JoinFailed& event);
    bool ContinueRedirect();

    RoomTransport::Factory _makeTransport;
    std::function<RoomTransport::Factory(const std::string&)> _makeTransportTo;
    std::optional<Redirect> _redirect;
    /// What the join by name under way gave as the room's code, for a server that it is sent on to.
    std::string _joiningCode;
    std::shared_ptr<RoomTransport> _transport;
    /// Counts connections, so that a closed one is no longer heard.
    int _connection = 0;
    std::deque<RoomEvent> _incoming;
    engine::Lifetime _hold;
    std::vector<std::pair<engine::Lifetime, RoomCallbacks*>> _callbacks;

    State _state = State::Disconnected;
    bool _offline = false;
    std::string _lobbyName;
    std::optional<Room> _room;
    int _localActor = -1;
    RoomProperties _playerProperties;
    int _formerMaster = 0;
    double _formerMasterUntil = 0;

    std::map<std::string, Template, std::less<>> _templates;
    std::map<std::string, engine::Ref<NetworkView>, std::less<>> _views;
    int _objectsMade = 0;
};

}  // namespace hosted
