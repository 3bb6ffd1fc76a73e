#pragma once

#include <array>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Two rings that close in on the powder bottle, inviting a tap, for as long as it is shown.
class PowderRings final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PulseRing(int ring);

    Elements<Image> Circles{this, "PowderRing0 PowderRing1"};
    std::array<Tween, 2> _circleAnimSeq;
};

}  // namespace Pelvar
