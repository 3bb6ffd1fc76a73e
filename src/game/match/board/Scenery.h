#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A new child that shows a square picture, `size` units wide.
inline SpriteRenderer& AddPicture(Node& parent, std::string name, std::string_view picture, float size,
                                  int order) {
    return parent.CreateChild(std::move(name))
        .Add<SpriteRenderer>(Sprite::Load(picture), Vec2{size, size}, order);
}

/// A new child at that local position.
inline Node& AddPoint(Node& parent, std::string name, Vec2 position) {
    Node& point = parent.CreateChild(std::move(name));
    point.SetLocalPosition(position);
    return point;
}

/// Turns what is laid out for side 0, the bottom, to that side of the board.
constexpr Vec2 ToSide(Vec2 point, int side) {
    for (int turn = 0; turn < side; ++turn) point = {point.y, -point.x};
    return point;
}

}  // namespace Pelvar
