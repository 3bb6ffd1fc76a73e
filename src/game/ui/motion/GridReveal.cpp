/*
 * Sizes the cells of a grid to its width, then fades and scales them in with staggered delays. The
 * cells are collected first, then Prepare aligns and scales the grid, and Reveal comes last
 * because it reads the column count that Prepare may set. The cell size is changed at most once,
 * which _scaled records.
 */
#include "game/ui/motion/GridReveal.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

REGISTER_COMPONENT(GridReveal);

void GridReveal::Configure(const Attributes& attributes) {
    _minAlpha = attributes.Number("minAlpha", _minAlpha);
    _maxAlpha = attributes.Number("maxAlpha", _maxAlpha);
    _useForceReveal = attributes.Flag("forceReveal");
}

void GridReveal::OnEnable() {
    if (_useForceReveal || _canvasGroups.empty()) CollectCells();
    Prepare();
    Reveal();
}

void GridReveal::ForceReReveal() {
    CollectCells();
    Prepare();
    if (GetNode().ActiveSelf()) Reveal();
}

void GridReveal::CollectCells() {
    _canvasGroups.clear();
    // Cells of the page before, which go at the end of this frame, take no place in the order.
    for (CanvasGroup* group : GetNode().GetAllInChildren<CanvasGroup>())
        if (!group->GetNode().IsBeingDestroyed()) _canvasGroups.emplace_back(group);
}

void GridReveal::Prepare() {
    const auto cells = static_cast<float>(std::ranges::count_if(
        GetNode().Children(), [](const Node* child) { return !child->IsBeingDestroyed(); }));
    // Four cells of 200 with gaps of 20 need 860; Start is chosen only if the screen less the
    // padding is wider than that.
    const float needed = _grid->Cell.x * cells + _grid->Gap.x * (cells - 1);
    _grid->Horizontal = Screen::Width - _grid->Pad.Total().x > needed ? Align::Start : Align::Center;
    if (!_scaled) ScaleToFit();
}

void GridReveal::ScaleToFit() {
    const float room = GetNode().Size().x - _grid->Pad.Total().x;
    const float gap = _grid->Gap.x;
    const Vec2 cell = _grid->Cell;
    // A grid whose cells share the width fits already.
    if (cell.x <= 0 || room <= 0) return;
    _scaled = true;

    const auto leftover = [&](float columns) { return room - cell.x * columns - gap * (columns - 1); };
    float columns = 0;
    while (leftover(columns) > cell.x) ++columns;
    // With room 1000, cells of 300 and gaps of 20, three columns leave 60, under half a cell, so
    // the cells grow to 320. With room 1100 they leave 160, so a fourth column is added and the
    // cells shrink to 260.
    if (columns == 0 || leftover(columns) > cell.x / 2) ++columns;

    const float width = (room - gap * (columns - 1)) / columns;
    _grid->Cell = {width, width * cell.y / cell.x};
    _grid->Columns = static_cast<int>(columns);
}

void GridReveal::Reveal() {
    std::erase_if(_canvasGroups, [](const Ref<CanvasGroup>& cell) { return !cell; });
    const int columns = std::max(_grid->Columns, 1);
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    for (int index = 0; const Ref<CanvasGroup>& cell : _canvasGroups) {
        // With 3 columns, index 4 is in row 1, column 1, so its diagonal is 2 and its delay 0.1 s.
        const int diagonal = index / columns + index % columns;
        const float delay = 0.05f * static_cast<float>(diagonal);
        ++index;

        // Tweens left from an earlier reveal are finished first, so they do not work against the
        // start values set below.
        Tweens::Complete(*cell);
        Tweens::Complete(cell->GetNode());
        cell->SetAlpha(_minAlpha);
        cell->GetNode().SetLocalScale(0.7f);
        Tweens::Fade(*cell, _maxAlpha, 0.15f).SetDelay(delay).SetEase(ease);
        Tweens::Scale(cell->GetNode(), 1, 0.15f).SetDelay(delay).SetEase(ease);
    }
}

}  // namespace Pelvar
