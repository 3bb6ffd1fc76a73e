/*
 * Maps each colour of a tournament to the widgets that wear it. Single images go straight to
 * Paint, groups through paintAll, and gradients get their two ends separately. The helpers skip a
 * null target, so a widget that is not found costs only its own colour.
 */
#include "game/modes/tournaments/PVL_TournamentUIColors.h"

#include "game/modes/tournaments/TournamentColors.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_TournamentUIColors);

void PVL_TournamentUIColors::SetColors(const TournamentMetadata::TournamentColors& colors) {
    using namespace TournamentColors;
    // Generic over its targets, because the groups hold images in some cases and labels in others.
    const auto paintAll = [](const auto& targets, const std::string& hex) {
        for (const auto& target : targets) Paint(target.Get(), hex);
    };
    PaintFrom(TabsGlow.Get(), colors.MainFirst);
    PaintTo(TabsGlow.Get(), colors.MainSecond);
    Paint(BackgroundBaseImage.Get(), colors.BackgroundBaseColor);
    PaintFrom(BackgroundGradient.Get(), colors.BackgroundTop);
    // The pattern runs against the background: its To end takes the top colour and its From end
    // the bottom one, the reverse of BackgroundGradient.
    PaintTo(PatternGradient.Get(), colors.BackgroundTop);
    PaintTo(BackgroundGradient.Get(), colors.BackgroundBottom);
    PaintFrom(PatternGradient.Get(), colors.BackgroundBottom);
    paintAll(FormBackgrounds, colors.FormBackground);
    paintAll(RegisterButtonBorders, colors.RegisterButtonBorder);
    Paint(RegisterButtonBackground.Get(), colors.RegisterButtonBackground);
    paintAll(ReadyButtonBorders, colors.ReadyButtonBorder);
    Paint(ReadyButtonBackground.Get(), colors.ReadyButtonBackground);
    paintAll(ClaimButtonBorders, colors.ClaimButtonBorder);
    Paint(ClaimButtonBackground.Get(), colors.ClaimButtonBackground);
    paintAll(Rules1Images, colors.RulesColor1);
    paintAll(Rules1Texts, colors.RulesColor1);
    paintAll(Rules2Images, colors.RulesColor2);
    paintAll(Rules2Texts, colors.RulesColor2);
    PaintFrom(TabsBackground.Get(), colors.TabsBackground1);
    PaintTo(TabsBackground.Get(), colors.TabsBackground2);
    Paint(FirstTabIcon.Get(), colors.TabIconColor1);
    Paint(SecondTabIcon.Get(), colors.TabIconColor2);
    Paint(ThirdTabIcon.Get(), colors.TabIconColor3);
}

}  // namespace Pelvar
