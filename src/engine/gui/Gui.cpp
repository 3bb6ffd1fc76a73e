#include "engine/gui/Gui.h"

#include "engine/gui/CanvasWalk.h"
#include "engine/gui/PointerRouter.h"
#include "engine/gui/Widgets.h"

namespace engine::Gui {
namespace {

constexpr float SmallestTouchTarget = 44;

struct Hit {
    Node* Target = nullptr;
    bool IsInsideControl = false;
};

struct HitTester {
    Vec2 Point;
    Hit& Topmost;

    void operator()(Node& node, const NodeParts& parts, const Inherited& inherited,
                    const auto& descend) const {
        if (!inherited.BlocksTouches || !inherited.Clip.Contains(Point)) return;
        if (Catches(parts) && !node.WorldRect().IsEmpty()) Test(node, parts.OwnControl);
        descend(*this);
    }

    static bool Catches(const NodeParts& parts) {
        const Graphic* graphic = parts.OwnGraphic;
        if (!graphic) return parts.HandlesTouches;
        return graphic->CatchesTouches() || (parts.HandlesTouches && !graphic->LetsTouchesThrough());
    }

    void Test(Node& node, bool isControl) const {
        const Rect rect = node.LocalRect();
        const Vec2 local = node.LocalToWorld().Inverse() * Point;
        if (rect.Contains(local)) {
            Topmost = {&node, isControl};
        } else if (isControl && !Topmost.IsInsideControl) {
            // A small control also takes the near misses that no neighbour has.
            const Vec2 miss = local - rect.Center();
            const bool near = std::abs(miss.x) <= std::max(rect.Width(), SmallestTouchTarget) / 2 &&
                              std::abs(miss.y) <= std::max(rect.Height(), SmallestTouchTarget) / 2;
            if (near) Topmost = {&node};
        }
    }
};

std::string TextOf(const Node& node, const NodeParts& parts) {
    if (const auto* field = dynamic_cast<InputField*>(parts.OwnControl)) return field->TextLabel().Text();
    const Label* label = parts.OwnControl ? node.GetInChildren<Label>() : parts.OwnLabel;
    return label ? label->Text() : std::string();
}

struct Lister {
    std::vector<VisibleElement>& Elements;

    void operator()(Node& node, const NodeParts& parts, const Inherited& inherited,
                    const auto& descend) const {
        constexpr float Faintest = 0.01f;
        if (inherited.Alpha < Faintest) return;
        const Rect rect = node.WorldRect();
        const Rect bounds = inherited.Clip.Intersection(rect);
        if (!bounds.IsEmpty() || (node.LocalRect().IsEmpty() && inherited.Clip.Contains(rect.Center()))) {
            const bool usable = parts.HandlesTouches && (!parts.OwnControl || parts.OwnControl->IsUsable());
            Elements.push_back(
                {node, bounds, TextOf(node, parts), usable && TapTarget(bounds.Center()) == &node});
        }
        descend(*this);
    }
};

void WalkScreen(const auto& visitor) {
    for (const Canvas* canvas : CanvasesInOrder()) Walk(canvas->GetNode(), *StartOfWalk(*canvas), visitor);
}

struct Sized {
    Node* Target;
    LayoutGroup* Arranger;
    /// Null if a group sizes the node.
    LayoutItem* Item;
};

void CollectSized(Node& node, bool inGroup, std::vector<Sized>& out) {
    const NodeParts parts(node);
    if (parts.Scroller) parts.Scroller->PrepareContent();
    LayoutItem* item = parts.Item && (!inGroup || parts.Item->Ignored) ? parts.Item : nullptr;
    if (parts.Arranger || item) out.push_back({&node, parts.Arranger, item});
    for (Node* child : node.Children()) {
        if (child->ActiveSelf()) CollectSized(*child, parts.Arranger, out);
    }
}

}  // namespace

void LayOut(Node& node) {
    // A node in a group gets its size from there.
    if (node.Parent() && node.ActiveSelf() && NodeParts(*node.Parent()).Arranger)
        return LayOut(*node.Parent());
    std::vector<Sized> nodes;
    CollectSized(node, false, nodes);
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const LayoutGroup::Pass pass;
        for (const auto& [target, arranger, item] : nodes) {
            if (item && item->Fits(axis)) {
                Vec2 size = target->Size();
                Along(size, axis) = LayoutItem::NaturalSize(*target, axis).value_or(Along(size, axis));
                if (Distance(size, target->Size()) > 0.001f) target->SetSize(size);
            }
            if (arranger) arranger->Arrange(axis);
        }
    }
}

Node* HitTest(Vec2 point) {
    Hit hit;
    WalkScreen(HitTester{point, hit});
    return hit.Target;
}

Node* TapTarget(Vec2 point) {
    return PointerRouter::PressTarget(HitTest(point));
}

bool OwnsTouch() {
    return PointerRouter::Current().OwnsTouch();
}

Node* Selected() {
    return PointerRouter::Current().Selected();
}

void Select(Node* node) {
    PointerRouter::Current().Select(node);
}

std::vector<VisibleElement> VisibleElements() {
    std::vector<VisibleElement> elements;
    WalkScreen(Lister{elements});
    return elements;
}

}  // namespace engine::Gui
