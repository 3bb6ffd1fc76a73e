#pragma once

#include "game/foundation/Prelude.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// The pictures of one tournament, in its storage folder. Each is empty until it has arrived.
struct TournamentPictures {
    Sprite Graphic;
    Sprite Logo;
    Sprite ProviderLogo;
    Sprite Rewards;
    /// Raised as each picture arrives.
    Event<> Arrived;

    /// Asks for the tournament's pictures, once: the provider's logo only when it has one, the prizes only
    /// when it has prizes. A failure is only logged.
    static TournamentPictures& Of(TournamentInfo& tournament);
};

}  // namespace Pelvar
