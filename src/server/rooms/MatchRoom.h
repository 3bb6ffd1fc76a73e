#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/rooms/Sitting.h"
#include "server/rooms/Visitor.h"

namespace server {

/// One room: who is in it, who is master, and what a later joiner must be told. It relays what its members
/// send, stamped with the sender, and knows no rules of the game. A request that the sender may not make is
/// dropped.
class MatchRoom {
public:
    /// The limit of a room that has none of its own.
    static constexpr int MostMembers = 64;

    /// The lobby that a room is in tells how its property numbers the game types.
    enum class Numbering { Public, Vip };

    explicit MatchRoom(protocol::RoomOptions options, Numbering numbering = Numbering::Public);

    const std::string& Name() const { return _options.Name; }
    /// What the store's side is told of the user's sitting down or getting up.
    Sitting SittingOf(const std::string& userId, bool hasLeft) const;
    bool IsEmpty() const { return _members.empty(); }
    bool IsListed() const { return _options.IsVisible && !IsEmpty(); }
    bool IsMaster(const Visitor& visitor) const { return visitor.Actor() == _master; }
    Visitor* FindActor(int actor) const;
    Visitor* FindUser(const std::string& userId) const;
    /// As the lobby lists it.
    protocol::RoomInfo Info() const;
    bool Matches(const protocol::room_request::JoinRandomRoom& request) const;
    /// Why that user cannot come in. His own earlier connection does not count as taking a place.
    std::optional<protocol::RoomError> Obstacle(const std::string& userId) const;
    bool HasCode() const { return !_options.Code.empty(); }
    /// Whether the user has been a member and not been kicked, or is expected.
    bool Knows(const std::string& userId) const;
    /// Whether a joiner by name who gives `code` may come in: to a room with a code, only with it or the
    /// room's grant, unless the room knows him. Counts wrong tries for him and for the room: after the last
    /// that he is allowed, he gets in by neither; after the last of the room, the code takes nobody more.
    bool TakesCode(const std::string& userId, const std::string& code);
    /// The master sent him out: he needs the code again.
    void Expel(const std::string& userId) { _formerMembers.erase(userId); }

    void Admit(Visitor& visitor);
    void Remove(Visitor& visitor);

    /// The caller has checked that the sender is the master.
    void Handle(Visitor& sender, protocol::room_request::ChangeRoom change);
    void Handle(Visitor& sender, protocol::room_request::ChangePlayer change);
    void Handle(Visitor& sender, protocol::room_request::SetMaster request);
    void Handle(Visitor& sender, protocol::room_request::Call call);
    void Handle(Visitor& sender, protocol::room_request::Instantiate object);
    void Handle(Visitor& sender, protocol::room_request::Stream record);

private:
    struct Buffered {
        /// The actor with whom it goes; 0 for an object of the room.
        int Owner;
        std::string Event;
    };

    bool IsLobbyProperty(const std::string& key) const;
    protocol::Room State() const;
    void SetVisible(bool visible);
    void Broadcast(const protocol::RoomEvent& event, const Visitor* except = nullptr) const;
    void Keep(int owner, const protocol::RoomEvent& event);

    /// Unlike the name, never that of another room.
    std::string _id;
    /// Its flags and properties are kept up to date.
    protocol::RoomOptions _options;
    Numbering _numbering;
    /// In the order of their actor numbers.
    std::vector<Visitor*> _members;
    /// Set while the room is withdrawn from the list: the users who may still come in.
    std::optional<std::vector<std::string>> _insiders;
    /// Set with the code: what invitations and links carry, which only the members are told.
    std::string _grant;
    /// Who has been a member, and may come back without the code.
    std::set<std::string> _formerMembers;
    /// The wrong codes that each user has given.
    std::map<std::string, int> _wrongCodes;
    /// By all users together, so that many accounts get no more tries than a few.
    int _wrongCodesInAll = 0;
    int _master = 0;
    int _lastActor = 0;
    std::vector<Buffered> _buffer;
};

}  // namespace server
