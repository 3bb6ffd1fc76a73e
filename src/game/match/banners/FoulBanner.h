#pragma once

#include <optional>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Darkens the screen and announces a pocketed striker.
class FoulBanner final : public Component {
public:
    /// `otherPlayer` is the culprit's name, unshaped, unless the foul is the local player's.
    void Show(const std::optional<std::string>& otherPlayer, Action complete);

private:
    void Describe(const std::optional<std::string>& otherPlayer) const;
    void AnimateText() const;
    /// How far the caption may shake to the side and stay whole within its plate.
    float PunchReach() const;
    void Rewind() const;

    Element<Node> RaycastBlocker{this, "FoulBlocker"};
    Element<CanvasGroup> BackgroundShade{this, "FoulShade"};
    Elements<Image> OverScreenShadows{this, "RisingShadow FallingShadow"};
    Element<CanvasGroup> RedBorder{this, "RedBorder"};
    Element<Label> FoulText{this, "FoulText"};
    Element<Label> FoulDesc{this, "FoulDescription"};
};

}  // namespace Pelvar
