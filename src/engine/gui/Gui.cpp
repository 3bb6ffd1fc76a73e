#include "engine/gui/Gui.h"

#include <algorithm>

#include "engine/core/World.h"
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

/// A node that the layout may size or whose group arranges, in the order of the walk.
struct Sized {
    Node* Target;
    LayoutGroup* Arranger;
    LayoutItem* Item;
    /// If so, the item sizes the node only while the group ignores it.
    bool InGroup;
};

/// What a walk of a tree found: it holds while `Node::TreeVersion` does.
struct Walked {
    std::uint64_t TreeVersion = 0;
    std::vector<ScrollView*> Scrollers;
    std::vector<Sized> Nodes;
};

void CollectSized(Node& node, bool inGroup, Walked& out) {
    const NodeParts parts(node);
    if (parts.Scroller) {
        parts.Scroller->PrepareContent();
        out.Scrollers.push_back(parts.Scroller);
    }
    if (parts.Arranger || parts.Item) out.Nodes.push_back({&node, parts.Arranger, parts.Item, inGroup});
    for (Node* child : node.Children()) {
        if (child->ActiveSelf()) CollectSized(*child, parts.Arranger, out);
    }
}

void WalkTree(Node& node, Walked& out) {
    out.Scrollers.clear();
    out.Nodes.clear();
    CollectSized(node, false, out);
    out.TreeVersion = Node::TreeVersion();
}

void Arrange(const Walked& walked) {
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const LayoutGroup::Pass pass;
        for (const auto& [target, arranger, found, inGroup] : walked.Nodes) {
            // A node in a group gets its size from there.
            LayoutItem* item = found && (!inGroup || found->Ignored) ? found : nullptr;
            if (item && item->Fits(axis)) {
                Vec2 size = target->Size();
                Along(size, axis) = LayoutItem::NaturalSize(*target, axis).value_or(Along(size, axis));
                if (Distance(size, target->Size()) > 0.001f) target->SetSize(size);
            }
            if (arranger) arranger->Arrange(axis);
        }
    }
}

/// The walks of the roots, kept from frame to frame in the order of the roots: while the discs roll, no
/// tree changes, and walking every node of every root again each frame cost more than all of the arranging.
struct RootWalks {
    std::vector<std::pair<Ref<Node>, Walked>> Kept;

    Walked& Of(std::size_t index, Node& root) {
        const auto isRoot = [&](const auto& kept) { return kept.first.Get() == &root; };
        if (index < Kept.size() && isRoot(Kept[index])) return Kept[index].second;
        if (index > Kept.size()) Kept.resize(index);
        const auto found = std::find_if(Kept.begin() + std::ptrdiff_t(index), Kept.end(), isRoot);
        if (found == Kept.end())
            return Kept.emplace(Kept.begin() + std::ptrdiff_t(index), root, Walked{})->second;
        std::iter_swap(Kept.begin() + std::ptrdiff_t(index), found);
        return Kept[index].second;
    }
};

}  // namespace

void LayOut(Node& node) {
    if (node.Parent() && node.ActiveSelf() && NodeParts(*node.Parent()).Arranger)
        return LayOut(*node.Parent());
    Walked walked;
    WalkTree(node, walked);
    Arrange(walked);
}

void LayOutRoots() {
    RootWalks& walks = World::Current().Service<RootWalks>();
    const std::vector<Node*>& roots = World::Current().Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]->ActiveSelf()) continue;
        Walked& walked = walks.Of(i, *roots[i]);
        if (walked.TreeVersion == Node::TreeVersion()) {
            // A scroll view hangs its content from its top on the first walk, and again whenever that moves.
            for (ScrollView* scroller : walked.Scrollers) scroller->PrepareContent();
        }
        if (walked.TreeVersion != Node::TreeVersion()) WalkTree(*roots[i], walked);
        Arrange(walked);
    }
    if (walks.Kept.size() > roots.size()) walks.Kept.resize(roots.size());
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
