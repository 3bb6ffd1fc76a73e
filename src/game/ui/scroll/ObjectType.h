#pragma once

#include <optional>
#include <string>

#include "engine/gui/Attributes.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

enum class TransitionTarget { Fade, Position, SizeDelta, OffsetMin, OffsetMax, CanvasGroupFade };
enum class TargetLanguage { English, Arabic, All };

/// One node that a `ScrollAnimate` moves:
/// `<Item target="Header" animate="sizeDelta" from="-1 200" to="-1 80" range="0 120" language="all"/>`.
class ObjectType {
public:
    /// An offset above this, like a negative size, stands for the value that the target has at first.
    static constexpr float LARGE_CONST = 1'000'000;

    explicit ObjectType(const Attributes& item);

    /// Finds the target in the scroll view's tree. `range` serves if the entry has none of its own.
    void Init(Node& scrollView, Vec2 range);
    void Update(float scroll) const;

private:
    std::string _targetName;
    Ref<Node> _target;
    TransitionTarget _transitionTarget;
    TargetLanguage _targetLanguage;
    std::optional<Vec2> _range;
    Color _startColor;
    Color _endColor;
    Vec2 _start;
    Vec2 _end;
};

}  // namespace Pelvar
