#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
};

/// Sizes its node around children that are placed by hand from its top left corner.
/// Attributes: `padding`, `fitHorizontal`, `fitVertical`.
class SizeFitter : public Component {
public:
    Pelvar::Padding Padding;
    bool FitHorizontal = false;
    bool FitVertical = false;

    /// Fits the fitters among the children first.
    void Fit();

    void Configure(const Attributes& attributes) override;
    void OnEnable() override { StartStep(FitSoon()); }

private:
    Step FitSoon();
    float FitAlong(Vec2 direction, float before, float after);
};

}  // namespace Pelvar
