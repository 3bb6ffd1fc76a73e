#pragma once

#include <optional>

#include "engine/render/Layer.h"

namespace engine {

/// The top of a tree of interface nodes. A root canvas covers the screen, and mirrors its children in
/// right-to-left reading. Disabling a canvas stops the drawing and touching of all below it, while those
/// components keep running.
class Canvas : public Layer {
public:
    /// Higher orders draw later, and negative ones under the board. A nested canvas without an order draws in
    /// its place in the tree.
    int Order() const { return _order.value_or(0); }
    bool HasOwnOrder() const { return _order.has_value(); }
    bool IsRoot() const;
    /// A canvas on the board keeps its own placement, is seen through the camera, and takes no touches.
    bool IsOnBoard() const override { return _onBoard; }

    void Configure(const Attributes& attributes) override;
    void Awake() override;
    int DrawOrder() const override { return Order(); }
    void Draw(Painter& painter) override;

private:
    void CoverScreenIfRoot();

    std::optional<int> _order;
    bool _onBoard = false;
    bool _mirrors = true;
};

}  // namespace engine
