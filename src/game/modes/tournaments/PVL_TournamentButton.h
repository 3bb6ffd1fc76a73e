#pragma once

#include <memory>

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// One tournament of the list: its name and logo, the time to its start, and the way into its lobby.
class PVL_TournamentButton final : public Component {
public:
    const std::shared_ptr<TournamentInfo>& TournamentStats() const { return _tournamentStats; }
    /// Starts the tournament's pictures and shows it.
    void SetTournamentStats(std::shared_ptr<TournamentInfo> tournament);
    void RefreshUI();

    void OnEnable() override;
    void OnDisable() override;

private:
    Step CountDown();
    Step FillImage();
    void Join();

    Element<Button> JoinButton{this, "TournamentJoin"};
    Element<Image> Logo{this, "TournamentLogo"};
    Element<Label> Name{this, "TournamentName"};
    Element<Label> Timer{this, "TournamentTimer"};
    Element<Image> JoinButtonImage{this, "TournamentJoinImage"};
    Element<GradientEffect> GlowGradient{this, "TournamentGlow"};
    Element<GradientEffect> BorderGradient{this, "TournamentBorder"};
    Element<GradientEffect> BackgroundGradient{this, "TournamentJoin"};

    std::shared_ptr<TournamentInfo> _tournamentStats;
    Job _countdown;
    Job _fillImage;
};

}  // namespace Pelvar
