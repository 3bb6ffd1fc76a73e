#pragma once

#include "game/foundation/Registered.h"
#include "hosted/rooms/CallInfo.h"

namespace Pelvar {

class PVL_PlayerInfoUI;

/// The seats of the running match, by seat number, as the online code makes and replaces them. It registers
/// them with each gameplay scene.
class MatchSeats {
public:
    /// Throws while the scene has none.
    static MatchSeats& Current() { return Registered<MatchSeats>::Get(); }

    virtual int Count() const = 0;
    virtual bool IsBot(int seat) const = 0;
    /// The device that sent the call holds the seat: the master for a bot.
    virtual bool IsHeldBy(int seat, const hosted::CallInfo& call) const = 0;
    /// The panel is that of this device's own human.
    virtual bool IsOwnPanel(const PVL_PlayerInfoUI& panel) const = 0;
    /// Collects the seats once every device has made its own, and fills their panels.
    virtual void Collect() = 0;
    /// For the master: a bot takes the seat over.
    virtual void GiveToBot(int seat) = 0;

protected:
    ~MatchSeats() = default;
};

}  // namespace Pelvar
