#pragma once

#include "engine/core/Node.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Control;
class Drawable;
class GradientEffect;
class Graphic;
class Image;
class Label;
class LayoutGroup;
class LayoutItem;
class Mask;
class Outline;
class ScrollView;
class Shadow;
class Shine;

/// The enabled components of a node that matter to the toolkit, found in one cheap pass. The walks of every
/// frame use this in place of a `dynamic_cast` for each question.
struct NodeParts {
    explicit NodeParts(const Node& node);

    /// Also a disabled one.
    Canvas* OwnCanvas = nullptr;
    CanvasGroup* Group = nullptr;
    Control* OwnControl = nullptr;
    Graphic* OwnGraphic = nullptr;
    Image* OwnImage = nullptr;
    Label* OwnLabel = nullptr;
    /// One that is not a graphic, such as particles.
    Drawable* OtherDrawable = nullptr;
    LayoutGroup* Arranger = nullptr;
    LayoutItem* Item = nullptr;
    ScrollView* Scroller = nullptr;
    Mask* OwnMask = nullptr;
    GradientEffect* OwnGradient = nullptr;
    Outline* OwnOutline = nullptr;
    Shadow* OwnShadow = nullptr;
    Shine* OwnShine = nullptr;
    bool HandlesTouches = false;
};

}  // namespace engine
