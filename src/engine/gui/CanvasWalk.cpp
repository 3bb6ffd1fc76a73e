#include "engine/gui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

std::optional<Inherited> StartOfWalk(const Canvas& canvas) {
    if (!canvas.Enabled() || !(canvas.HasOwnOrder() || canvas.IsRoot())) return std::nullopt;
    Inherited inherited;
    for (const Node* above = canvas.GetNode().Parent(); above; above = above->Parent()) {
        const NodeParts parts(*above);
        if (parts.OwnCanvas && !parts.OwnCanvas->Enabled()) return std::nullopt;
        if (parts.Group) inherited.Add(*parts.Group);
    }
    return inherited;
}

std::vector<Canvas*> CanvasesInOrder() {
    auto canvases = FindObjects<Canvas>();
    std::erase_if(canvases,
                  [](const Canvas* canvas) { return canvas->IsOnBoard() || !StartOfWalk(*canvas); });
    std::ranges::stable_sort(canvases, {}, &Canvas::Order);
    return canvases;
}

}  // namespace engine
