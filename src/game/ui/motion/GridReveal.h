#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Fits the cells of its node's grid to the width, and lets them pop in along the diagonals each time the
/// node is switched on. The cells are the canvas groups below it. Attributes: `minAlpha`, `maxAlpha`,
/// `forceReveal`.
class GridReveal : public Component {
public:
    /// For a grid that has been filled anew.
    void ForceReReveal();

    void Configure(const Attributes& attributes) override;
    void OnEnable() override;

private:
    void CollectCells();
    void Prepare();
    void ScaleToFit();
    void Reveal();

    Element<Grid> _grid{this, "."};
    std::vector<Ref<CanvasGroup>> _canvasGroups;
    float _minAlpha = 0;
    float _maxAlpha = 1;
    bool _useForceReveal = false;
    bool _scaled = false;
};

}  // namespace Pelvar
