#pragma once

#include <optional>

#include "engine/render/Drawable.h"

namespace engine {

struct DrawContext;

/// Something that draws in its node's rectangle. A disabled one is not drawn; its children still are.
class Graphic : public Drawable {
public:
    /// Whether touches stop here. Until it is set, they do only on a node that handles them.
    bool CatchesTouches() const { return _catchesTouches.value_or(false); }
    void SetCatchesTouches(bool catches) { _catchesTouches = catches; }
    bool LetsTouchesThrough() const { return _catchesTouches == false; }

    virtual void Paint(const DrawContext& context) = 0;
    void Draw(Painter& painter) final;
    void Configure(const Attributes& attributes) override;

private:
    std::optional<bool> _catchesTouches;
};

}  // namespace engine
