#pragma once

#include <vector>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A component that depends on the reading direction.
class LTRUI_Base : public Component {
public:
    static inline Event<> updateLayout;

    /// Runs at the start and after each change of language.
    virtual void UpdateLayout() = 0;

    void Start() override;
};

enum class LTRPorpoerties {
    MinMaxOffset,
    HorizontalLayoutFlip,
    GridLayoutFlip,
    LocalRotationY,
    InvertScaleX,
    AnchorAndPosition,
    PivotX,
    LayoutGroupChildAlignment,
    AnchorPivotPosition
};

/// Mirrors by hand what a canvas does not: a whole drawing, or an element below `mirror="false"`. What the
/// canvas has mirrored already is left alone.
///
/// Attributes: `properties`, a list of the names above; `isLTR`, true unless the element is written for
/// Arabic.
class LTRUI : public LTRUI_Base {
public:
    std::vector<LTRPorpoerties> properties;
    /// The direction in which the element is laid out at present.
    bool isLTR = true;

    void UpdateLayout() override;
    void Configure(const Attributes& attributes) override;

private:
    void Flip(LTRPorpoerties property);
};

}  // namespace Pelvar
