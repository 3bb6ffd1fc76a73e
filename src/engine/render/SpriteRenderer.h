#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A picture on the board.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    SpriteRenderer(Sprite sprite, Vec2 size, int sortingOrder = 0) : Size(size), _sprite(std::move(sprite)) {
        SortingOrder = sortingOrder;
    }

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

    /// In world units, before the node's scale.
    Vec2 Size{1, 1};
    /// The point of the picture that lies on the node.
    Vec2 Pivot{0.5f, 0.5f};
    HsvShift Hsv;
    Fill Part;

    void Draw(Painter& painter) override;

private:
    Sprite _sprite;
};

}  // namespace engine
