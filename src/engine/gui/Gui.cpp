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
    /// A row of a scroll view's content, which stands for itself and everything below it (`KeptRow`).
    bool IsRow = false;
};

/// What a walk of a tree found: it holds while `Node::TreeVersion` does.
struct Walked {
    std::uint64_t TreeVersion = 0;
    std::vector<ScrollView*> Scrollers;
    std::vector<Sized> Nodes;
};

/// A row of a scroll view's content, laid out on its own. One that the scroll view clips wholly away, and in
/// which nothing that the layout reads has changed since its last arrangement, keeps that arrangement and is
/// not walked, so that a frame costs what a list shows rather than what it holds. A row in sight is arranged
/// every frame.
struct KeptRow {
    /// The row and the nodes below it, found again whenever the row has changed, and the row's own group.
    Walked Inside;
    const LayoutGroup* Group = nullptr;
    /// When the last arrangement was made, what for, and the preferred lengths that it measured.
    bool Arranged = false;
    std::uint64_t ArrangedAt = 0;
    Vec2 Size;
    bool RightToLeft = false;
    unsigned Translation = 0;
    std::optional<float> Preferred[2];
    /// This frame: whether the row keeps its arrangement across, and whether it was arranged along an axis.
    bool Keeps = false;
    bool ArrangedNow = false;
    std::uint64_t LookedAtIn = 0;

    bool HoldsNothingToArrange() const { return Inside.Nodes.empty() && Inside.Scrollers.empty(); }
    bool HasChanged(const Node& row) const { return !Arranged || row.LayoutChangedAt() > ArrangedAt; }
};

std::size_t IndexOf(Axis axis) {
    return static_cast<std::size_t>(axis == Axis::Vertical);
}

KeptRow& KeptOf(const Node& row) {
    if (!row.LayoutFindings) row.LayoutFindings = std::make_shared<KeptRow>();
    return *static_cast<KeptRow*>(row.LayoutFindings.get());
}

void CollectSized(Node& node, bool inGroup, Walked& out, bool isContent = false);

void CollectChildren(Node& node, const NodeParts& parts, Walked& out, bool isContent) {
    const std::vector<Node*>& children = node.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        if (!child.ActiveSelf()) continue;
        if (isContent) {
            out.Nodes.push_back({&child, nullptr, nullptr, parts.Arranger != nullptr, true});
        } else {
            CollectSized(child, parts.Arranger, out, parts.Scroller && i == 0);
        }
    }
}

void CollectSized(Node& node, bool inGroup, Walked& out, bool isContent) {
    const NodeParts parts(node);
    if (parts.Scroller) {
        parts.Scroller->PrepareContent();
        out.Scrollers.push_back(parts.Scroller);
    }
    if (parts.Arranger || parts.Item) out.Nodes.push_back({&node, parts.Arranger, parts.Item, inGroup});
    CollectChildren(node, parts, out, isContent);
}

void WalkTree(Node& node, Walked& out) {
    out.Scrollers.clear();
    out.Nodes.clear();
    CollectSized(node, false, out);
    out.TreeVersion = Node::TreeVersion();
}

void ArrangeAll(Walked& walked, Axis axis);

/// A row's arrangement depends on its size, the direction of reading, the language of its keys and what lies
/// in it alone.
bool KeepsArrangement(const Node& row, const KeptRow& kept) {
    if (kept.HasChanged(row)) return false;
    // A row with nothing to arrange, such as one placed by its anchors alone, has nothing to look at either.
    if (kept.HoldsNothingToArrange()) return true;
    if (row.Size().x != kept.Size.x) return false;
    if (kept.RightToLeft != Node::IsRightToLeft() || kept.Translation != Label::TranslationVersion())
        return false;
    const Node* scroller = row.Parent() ? row.Parent()->Parent() : nullptr;
    return scroller && IsClippedAway(row.WorldRect(), scroller->WorldRect());
}

/// Counts the layouts, so that a row knows whether it was looked at in this one.
std::uint64_t layoutRuns = 0;

/// Before a pass over the list: whether each row keeps its arrangement, and if so its preferred lengths,
/// which the groups above it ask for before they come to it.
void PrepareRows(const Walked& walked, Axis axis) {
    for (const Sized& sized : walked.Nodes) {
        if (!sized.IsRow) continue;
        KeptRow& kept = KeptOf(*sized.Target);
        // A row inside another that kept its arrangement across is first looked at along.
        if (kept.LookedAtIn != layoutRuns) {
            kept.LookedAtIn = layoutRuns;
            kept.Keeps = KeepsArrangement(*sized.Target, kept);
            kept.ArrangedNow = false;
        }
        const std::optional<float> preferred = kept.Preferred[IndexOf(axis)];
        if (kept.Keeps && preferred && kept.Group) kept.Group->KeepPreferred(axis, *preferred);
    }
}

void ArrangeRow(const Sized& row, Axis axis) {
    Node& node = *row.Target;
    KeptRow& kept = KeptOf(node);
    // Without reading its placement, which a scroll has made stale.
    if (kept.Keeps && kept.HoldsNothingToArrange()) return;
    // The group above has given the row its length along the pass's axis by now.
    const bool sameLength =
        axis == Axis::Horizontal ? node.Size().x == kept.Size.x : node.Size().y == kept.Size.y;
    if (kept.Keeps && sameLength && (axis == Axis::Vertical || !kept.HasChanged(node))) return;
    if (axis == Axis::Horizontal) kept.Keeps = false;
    if (axis == Axis::Horizontal || !kept.ArrangedNow) {
        if (kept.HasChanged(node)) {
            kept.Inside.Scrollers.clear();
            kept.Inside.Nodes.clear();
            CollectSized(node, row.InGroup, kept.Inside);
            const std::vector<Sized>& inside = kept.Inside.Nodes;
            kept.Group = inside.empty() || inside.front().Target != &node ? nullptr : inside.front().Arranger;
        } else {
            for (ScrollView* scroller : kept.Inside.Scrollers) scroller->PrepareContent();
        }
    }
    kept.ArrangedNow = true;
    ArrangeAll(kept.Inside, axis);
    if (kept.Group) kept.Preferred[IndexOf(axis)] = kept.Group->PreferredInPass(axis);
}

void ArrangeAll(Walked& walked, Axis axis) {
    PrepareRows(walked, axis);
    for (std::size_t i = 0; i < walked.Nodes.size(); ++i) {
        const auto [target, arranger, found, inGroup, isRow] = walked.Nodes[i];
        if (isRow) {
            ArrangeRow(walked.Nodes[i], axis);
            continue;
        }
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

/// Once both passes are over: each row arranged in them notes what it was arranged for.
void SettleRows(const Walked& walked, std::uint64_t now) {
    for (const Sized& sized : walked.Nodes) {
        if (!sized.IsRow) continue;
        KeptRow& kept = KeptOf(*sized.Target);
        if (!kept.ArrangedNow) continue;
        SettleRows(kept.Inside, now);
        kept.Arranged = true;
        kept.ArrangedAt = now;
        kept.Size = sized.Target->Size();
        kept.RightToLeft = Node::IsRightToLeft();
        kept.Translation = Label::TranslationVersion();
    }
}

void Arrange(Walked& walked) {
    ++layoutRuns;
    // What the arranging itself changes is not a change since it.
    const std::uint64_t now = Node::AdvanceLayoutClock();
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const LayoutGroup::Pass pass;
        ArrangeAll(walked, axis);
    }
    SettleRows(walked, now);
    Node::AdvanceLayoutClock();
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
