#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// What the match announces to the overlays, the card and the voice over it, which come later and connect
/// their handlers when the game starts. The world holds them.
struct MatchEvents {
    static MatchEvents& Get() { return World::Current().Service<MatchEvents>(); }

    /// The match is over, by its rules or by a forfeit: its results are due.
    Event<> ResultsDue;
    /// The tournament of the match is about to close: the match ends where it stands.
    Event<> TournamentClosing;
    /// The players are all at the table: at the start, and again after a pause for a lost connection.
    Event<> PlayersGathered;
    /// The local player tapped his own panel, or any panel on a shared device: the panel's seat.
    Event<int> SendingOptionsAsked;
    /// A tap on a player's panel, or on his row of the results, asks for his card: with `fromSeat`, the card
    /// of one at the table.
    Event<const std::string&, bool> CardAsked;
};

}  // namespace Pelvar
