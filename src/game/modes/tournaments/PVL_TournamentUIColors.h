/*
 * Gathers the paintable widgets of the lobby, single ones in Element and groups in Elements, for
 * SetColors to go over in one pass. It keeps no colours itself, so another tournament needs
 * another call.
 */
#pragma once

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// Paints the lobby in its tournament's colours. The standings rows and the list's buttons paint themselves.
class PVL_TournamentUIColors final : public Component {
public:
    void SetColors(const TournamentMetadata::TournamentColors& colors);

private:
    Element<Image> BackgroundBaseImage{this, "TournamentBase"};
    Element<GradientEffect> BackgroundGradient{this, "TournamentBackground"};
    Element<GradientEffect> PatternGradient{this, "TournamentPattern"};
    Element<GradientEffect> TabsGlow{this, "TournamentTabsGlow"};
    Element<GradientEffect> TabsBackground{this, "TournamentTabs"};
    Element<Image> FirstTabIcon{this, "MatchTabIcon"};
    Element<Image> SecondTabIcon{this, "StandingsTabIcon"};
    Element<Image> ThirdTabIcon{this, "InfoTabIcon"};
    // The star stands for a group of widgets whose names share this beginning, so SetColors loops
    // over them.
    Elements<Image> FormBackgrounds{this, "FormBackground*"};
    Elements<Image> RegisterButtonBorders{this, "RegisterBorder*"};
    Element<Image> RegisterButtonBackground{this, "RegisterButton"};
    Elements<Image> ReadyButtonBorders{this, "ReadyBorder*"};
    Element<Image> ReadyButtonBackground{this, "ReadyButton"};
    Elements<Image> ClaimButtonBorders{this, "ClaimBorder*"};
    Element<Image> ClaimButtonBackground{this, "ClaimRewardsButton"};
    // Rules1 images and texts share one colour, and Rules2 images and texts another.
    Elements<Image> Rules1Images{this, "RulesAccent*"};
    Elements<Label> Rules1Texts{this, "RulesTitle*"};
    Elements<Image> Rules2Images{this, "RulesPanel*"};
    Elements<Label> Rules2Texts{this, "RulesCaption*"};
};

}  // namespace Pelvar
