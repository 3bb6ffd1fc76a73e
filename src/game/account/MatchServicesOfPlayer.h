#pragma once

#include "game/match/driver/MatchServices.h"

namespace Pelvar {

/// The match's services for the local player, through his account and the server's functions.
class MatchServicesOfPlayer final : public MatchServices {
public:
    /// Registers them with the world. Needs the world.
    static void Install();

    MiniProfile& Profile() override;
    int PowderUses() const override;
    bool IsSignedIn() const override;
    void GetAvatar(const MiniProfile& profile, std::function<void(const Sprite&)> onLoaded,
                   VoidCallback onFailed) override;

    void EnterGame(const PVL_Tier& tier, IntegerCallback onFailed) override;
    void EnterTournamentGame(const std::string& tournamentId, IntegerCallback onFailed) override;
    void LoseGame(const std::string& nemesisId) override;
    void UsePowder(int uses, VoidCallback onFailed) override;
    void ReportTooFewCoins(const std::string& tierId) override;

    void LogProgress(const std::string& name) override;
    bool IsLongTutorial() const override;
};

}  // namespace Pelvar
