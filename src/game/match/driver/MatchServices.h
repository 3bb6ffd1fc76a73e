#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Registered.h"
#include "records/PVL_Tier.h"
#include "records/ProfileData.h"

namespace Pelvar {

/// What the match asks of the folders after it: the player's account, the server's functions of a match,
/// analytics and the remote configuration. The account fills it when the game starts.
class MatchServices {
public:
    /// Throws until the account has registered it.
    static MatchServices& Current() { return Registered<MatchServices>::Get(); }

    // The local player

    /// His card: his avatar, and the nemesis whom the match reveals and sets.
    virtual MiniProfile& Profile() = 0;
    virtual int PowderUses() const = 0;
    /// He has signed in, as a guest or with an account.
    virtual bool IsSignedIn() const = 0;
    virtual void GetAvatar(const MiniProfile& profile, std::function<void(const Sprite&)> onLoaded,
                           VoidCallback onFailed) = 0;

    // The server. To retry a call, make it again: each takes effect once.

    /// Pays the table's stake; `onFailed` has the refusal.
    virtual void EnterGame(const PVL_Tier& tier, IntegerCallback onFailed) = 0;
    virtual void EnterTournamentGame(const std::string& tournamentId, IntegerCallback onFailed) = 0;
    /// Tells the server who beat the player, who left early.
    virtual void LoseGame(const std::string& nemesisId) = 0;
    virtual void UsePowder(int uses, VoidCallback onFailed) = 0;
    /// Reports the player whose stake the server refused for too few coins.
    virtual void ReportTooFewCoins(const std::string& tierId) = 0;

    // The tutorial

    /// Logs a step of it to the analytics services.
    virtual void LogProgress(const std::string& name) = 0;
    /// The remote configuration asks for the long one.
    virtual bool IsLongTutorial() const = 0;

protected:
    ~MatchServices() = default;
};

}  // namespace Pelvar
