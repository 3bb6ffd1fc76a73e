#pragma once

#include <string>

#include "game/foundation/MatchKinds.h"
#include "game/foundation/Registered.h"

namespace Pelvar {

/// What the match asks of the room that it is played in. The online code fills it when it starts, so that the
/// match knows nothing of the room's handlers.
class MatchRoom {
public:
    /// Throws until the online code has registered it.
    static MatchRoom& Current() { return Registered<MatchRoom>::Get(); }
    static bool Exists() { return Registered<MatchRoom>::Exists(); }

    /// The room's property in which the match's handshake lists the actor numbers of the players who are
    /// ready. A new room starts with it empty.
    static constexpr const char* ReadyPlayersKey = "rp";

    virtual GameplayState State() const = 0;
    virtual GamePlayType Type() const = 0;
    /// A bot match that is shown as an online one.
    virtual bool IsOnlineBot() const = 0;
    /// Of a match with a friend.
    virtual OnlineFriendType FriendType() const = 0;
    /// The seats of the waiting room that a player or a bot took.
    virtual int TakenSeats() const = 0;
    /// The match costs the table's stake and pays its reward.
    virtual bool IsPaidMatch() const = 0;
    /// Logs an event with the match's "Type" and "Mode" to the analytics services.
    virtual void LogMatchEvent(const std::string& name) const = 0;
    /// Starts a match against the bot.
    virtual void LoadCpu() = 0;
    /// Leaves the room and disconnects, as the game's own doing, so that nothing tries to rejoin.
    virtual void Leave() = 0;
    /// Gives up waiting for players who dropped out.
    virtual void StopReconnecting() = 0;

    bool IsOnline() const { return State() == GameplayState::Online; }
    /// Online, or against a bot that is shown as an online player.
    bool LooksOnline() const { return IsOnline() || IsOnlineBot(); }
    bool IsLocalGame() const { return State() == GameplayState::Offline; }
    bool HasTwoSeats() const { return Type() == GamePlayType::Default || !IsOnline(); }

protected:
    ~MatchRoom() = default;
};

}  // namespace Pelvar
