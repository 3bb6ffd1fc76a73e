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

namespace {

/// The canvases on active nodes, found again only once a tree has changed: each press and move of a finger
/// looks for them, and finding them walks every node.
struct FoundCanvases {
    std::vector<Canvas*> All;
    std::optional<std::uint64_t> TreeVersion;
};

}  // namespace

std::vector<Canvas*> CanvasesInOrder() {
    FoundCanvases& found = World::Current().Service<FoundCanvases>();
    if (found.TreeVersion != Node::TreeVersion()) {
        found.All = FindObjects<Canvas>();
        found.TreeVersion = Node::TreeVersion();
    }
    auto canvases = found.All;
    std::erase_if(canvases,
                  [](const Canvas* canvas) { return canvas->IsOnBoard() || !StartOfWalk(*canvas); });
    std::ranges::stable_sort(canvases, {}, &Canvas::Order);
    return canvases;
}

}  // namespace engine
