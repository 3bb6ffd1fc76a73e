/*
 * Draws a tree of interface nodes by walking it with a `Drawer`, which paints each node before its
 * children and cuts them off at masks and scrollers. The `Drawer` is copied at each node, so tint
 * and press movement reach what is below but not the siblings, while all copies share one painter.
 * A root canvas that is not on the board is also fitted to the screen, both when configured and
 * when it awakes.
 */
#include "engine/gui/Canvas.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/CanvasWalk.h"
#include "engine/gui/Control.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Effects.h"
#include "engine/gui/Image.h"
#include "engine/gui/PointerRouter.h"

namespace engine {
namespace {

constexpr float PressedScale = 0.95f;
constexpr float PressedShareOfLip = 0.8f;
constexpr Color PressedTint{0.92f, 0.92f, 0.92f, 1};
/// How far a shadow or a tall letter may reach outside its node.
constexpr Vec2 Overhang{32, 32};

struct Drawer {
    Painter& Brush;
    Color Tint;
    /// On the screen: how pressed controls have moved what is in them.
    std::optional<Matrix> Pressed;

    void operator()(Node& node, const NodeParts& parts, const Inherited& inherited,
                    const auto& descend) const {
        // Returning without `descend` skips everything below as well.
        if (inherited.Alpha <= 0) return;
        Drawer inner = *this;
        const float sunk = parts.OwnControl ? inner.TakeLookOf(*parts.OwnControl, parts) : 0;
        // A mask can hide its own graphic and still cut its children.
        const bool showsGraphic = parts.OwnGraphic && (!parts.OwnMask || parts.OwnMask->ShowsGraphic);
        const bool cuts = parts.OwnMask || parts.Scroller;
        const Rect rect = node.LocalRect();
        // Nodes that neither draw nor cut leave the painter's state alone. Whatever does draw
        // needs both values set first, since the painter still holds those of an earlier node.
        if (showsGraphic || parts.OtherDrawable || cuts) {
            Brush.SetTransform(inner.Pressed ? *inner.Pressed * node.LocalToWorld() : node.LocalToWorld());
            Brush.SetOpacity(inherited.Alpha);
        }
        if (showsGraphic && Brush.IsVisible({rect.Min - Overhang, rect.Max + Overhang})) {
            parts.OwnGraphic->Paint({Brush, parts, inner.Tint, sunk});
        }
        if (parts.OtherDrawable) parts.OtherDrawable->Draw(Brush);
        // The graphic was handed the depth as a number; the children are moved by it here, along
        // the node's own downward direction.
        if (sunk > 0) inner.Move({.Origin = node.LocalToWorld().Direction({0, -sunk})});

        if (!cuts) return descend(inner);
        // Leaves before anything is pushed, so pushes and pops stay paired. Children could not
        // show outside the rectangle anyway.
        if (!Brush.IsVisible(rect)) return;
        const Image* image = parts.OwnMask ? parts.OwnImage : nullptr;
        // A sprite or rounded corners need a mask; otherwise the rectangle itself is the clip. The
        // same flag picks the matching pop below.
        const bool shaped = image && (image->GetSprite() || image->Radius > 0);
        shaped ? image->PushMask(Brush) : Brush.PushClip(rect);
        descend(inner);
        shaped ? Brush.PopMask() : Brush.PopClip();
    }

    // Multiplied on the right, so an inner control's move applies first and those of the controls
    // around it after.
    void Move(const Matrix& move) { Pressed = Pressed.value_or(Matrix{}) * move; }

    /// Returns how far the control's face sinks.
    float TakeLookOf(const Control& control, const NodeParts& parts) {
        // Multiplies the inherited tint, so the looks of nested controls add up.
        if (!control.Interactable()) Tint = Tint * control.DisabledTint;
        if (control.Press == Control::PressLook::None || !control.IsPressed()) return 0;
        Tint = Tint * PressedTint;
        // A lip of 10 sinks by 8. A control set to sink but without an image of its own shrinks
        // like the rest.
        if (control.Press == Control::PressLook::Sink && parts.OwnImage)
            return parts.OwnImage->Lip * PressedShareOfLip;
        const Vec2 centre = control.GetNode().WorldRect().Center();
        // The offset keeps the centre in place: with the centre at 100, 100 maps to 95 + 5 = 100,
        // and 200 to 190 + 5 = 195.
        Move({{PressedScale, 0}, {0, PressedScale}, centre * (1 - PressedScale)});
        return 0;
    }
};

}  // namespace

bool Canvas::IsRoot() const {
    const Node* parent = GetNode().Parent();
    // The search starts at the parent, so that the canvas does not find itself.
    return !parent || !parent->GetInParents<Canvas>();
}

void Canvas::Configure(const Attributes& attributes) {
    // Left empty when absent, because `HasOwnOrder` tells an order of 0 from none.
    if (attributes.Has("order")) _order = attributes.Int("order");
    _onBoard = attributes.Flag("onBoard");
    _mirrors = attributes.Flag("mirror", true);
    // Comes last, as it depends on both flags just read.
    CoverScreenIfRoot();
}

void Canvas::Awake() {
    CoverScreenIfRoot();
    PointerRouter::Current();
}

void Canvas::CoverScreenIfRoot() {
    if (_onBoard || !IsRoot()) return;
    Node& node = GetNode();
    node.SetMirrorsChildren(_mirrors);
    node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta(Screen::Size);
    node.SetPosition(Screen::Size / 2);
}

void Canvas::Draw(Painter& painter) {
    const auto inherited = StartOfWalk(*this);
    if (!inherited) return;
    Walk(GetNode(), *inherited, Drawer{painter});
    // The walk leaves the opacity of the last node it drew on the painter, which would fade
    // whatever is drawn next.
    painter.SetOpacity(1);
}

}  // namespace engine
