/*
 * Measures and places the children of rows, columns and grids, one axis at a time. A linear layout
 * asks each child for its demand and shares out the room, while a grid only counts its children
 * and gives them equal cells. Both write their results through one method that turns an offset and
 * a length into anchored size and position. While a `Pass` exists, measured sizes and member lists
 * are kept and reused, so widths must be arranged before heights that depend on them are measured.
 */
#include "engine/gui/LayoutGroup.h"

#include <algorithm>

#include "engine/gui/Attributes.h"
#include "engine/gui/LayoutItem.h"
#include "engine/gui/NodeParts.h"

namespace engine {
namespace {

/// How a child wants to be sized along one axis.
struct Demand {
    // `Fixed` has a set size that is never squeezed. `Natural` takes the size of its contents and
    // gives way where room is short. `Free` has stretched anchors, and takes a share of the spare
    // room or else its natural size.
    enum class Kind { Fixed, Natural, Free };
    Kind Type = Kind::Fixed;
    /// For a free child, the natural size if it has one.
    std::optional<float> Length;
    float Grow = 0;
};

/// A free child that grows is measured only if `measureGrowing`: arranging gives it its share regardless.
Demand DemandOf(const Node& child, Axis axis, bool measureGrowing = true) {
    const LayoutItem* item = NodeParts(child).Item;
    if (item && item->Fits(axis)) {
        if (const auto natural = LayoutItem::NaturalSize(child, axis))
            return {Demand::Kind::Natural, natural};
    }
    // Where the anchors meet, `SizeDelta` is the length itself. Where they differ, it is only the
    // difference from the span between them.
    if (Along(child.AnchorMin(), axis) == Along(child.AnchorMax(), axis)) {
        return {Demand::Kind::Fixed, Along(child.SizeDelta(), axis)};
    }
    const float grow = item ? item->Grow : 0;
    if (grow > 0 && !measureGrowing) return {Demand::Kind::Free, std::nullopt, grow};
    return {Demand::Kind::Free, LayoutItem::NaturalSize(child, axis), grow};
}

/// The pass under way, or 0 for none.
std::uint32_t currentPass = 0;
std::uint32_t passesBegun = 0;

/// The length of `count` cells with gaps between them.
float Span(int count, float cell, float gap) {
    return count > 0 ? static_cast<float>(count) * (cell + gap) - gap : 0;
}

}  // namespace

// A pass inside another has a number of its own, so sizes kept by the outer one are not reused in
// it.
LayoutGroup::Pass::Pass() : _outer(currentPass) {
    // 0 means that there is no pass, so it is skipped when the counter wraps round.
    if (++passesBegun == 0) ++passesBegun;
    currentPass = passesBegun;
}

LayoutGroup::Pass::~Pass() {
    currentPass = _outer;
}

float LayoutGroup::Preferred(Axis axis) const {
    if (currentPass == 0) return Measure(axis);
    const auto index = static_cast<std::size_t>(axis == Axis::Vertical);
    if (_measuredIn[index] != currentPass) {
        _measured[index] = Measure(axis);
        _measuredIn[index] = currentPass;
    }
    return _measured[index];
}

std::optional<float> LayoutGroup::PreferredInPass(Axis axis) const {
    const auto index = static_cast<std::size_t>(axis == Axis::Vertical);
    if (currentPass == 0 || _measuredIn[index] != currentPass) return std::nullopt;
    return _measured[index];
}

// Stores a length that the caller already knows, so that `Preferred` need not measure it again in
// this pass.
void LayoutGroup::KeepPreferred(Axis axis, float length) const {
    if (currentPass == 0) return;
    const auto index = static_cast<std::size_t>(axis == Axis::Vertical);
    _measured[index] = length;
    _measuredIn[index] = currentPass;
}

void LayoutGroup::Configure(const Attributes& attributes) {
    Pad = attributes.Edges("pad");
    Gap = attributes.Vector("gap");
    Horizontal = attributes.Alignment("align", Horizontal);
    Vertical = attributes.Alignment("valign", Vertical);
    Reversed = attributes.Flag("reverse");
}

const std::vector<Node*>& LayoutGroup::Members() const {
    // Outside a pass each call refills the same vector, so a reference from an earlier call shows
    // the new contents.
    if (currentPass != 0 && _listedIn == currentPass) return _members;
    _listedIn = currentPass;
    _members.clear();
    for (Node* child : GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsBeingDestroyed()) continue;
        const LayoutItem* item = NodeParts(*child).Item;
        if (!item || !item->Ignored) _members.push_back(child);
    }
    if (Reversed) std::ranges::reverse(_members);
    return _members;
}

float LayoutGroup::Room(Axis axis) const {
    return std::max(0.0f, Along(GetNode().Size() - Pad.Total(), axis));
}

// With room for 100 and a length of 60, `Center` gives 20 and `End` 40. Offsets count from the
// start side, so under mirroring it is `Left` that gets the whole spare length. Contents longer
// than the room make it negative.
float LayoutGroup::Lead(Axis axis, float length) const {
    const Align align = axis == Axis::Horizontal ? Horizontal : Vertical;
    const float spare = Room(axis) - length;
    if (align == Align::Center) return spare / 2;
    if (align == Align::Start || align == Align::End) return align == Align::End ? spare : 0;
    return (align == Align::Right) != GetNode().MirrorsChildren() ? spare : 0;
}

// The child keeps its anchors, which are what says whether it was given a size.
void LayoutGroup::Put(Node& child, Axis axis, float offset, float length) const {
    const float outer = Along(GetNode().Size(), axis);
    // Offsets run down from the top while y runs up: in a height of 100 with a top pad of 10, an
    // offset of 20 and a length of 30 put the lower edge at 40.
    const float low = axis == Axis::Horizontal ? Pad.Left + offset : outer - Pad.Top - offset - length;
    const float anchorLow = outer * Along(child.AnchorMin(), axis);
    const float anchorSpan = outer * Along(child.AnchorMax(), axis) - anchorLow;
    Vec2 size = child.SizeDelta();
    Vec2 position = child.AnchoredPosition();
    // Both values are relative to the anchors. With anchors at 0 and 1 in a width of 200, a length
    // of 50 starting at 10 gives a size of -150 and, for a pivot of 0.5, a position of -65.
    Along(size, axis) = length - anchorSpan;
    Along(position, axis) = low - anchorLow + Along(size, axis) * Along(child.Pivot(), axis);
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(position);
}

float LinearLayout::Measure(Axis axis) const {
    const auto& members = Members();
    float length = 0;
    for (const Node* child : members) {
        const float own = DemandOf(*child, axis).Length.value_or(0);
        length = axis == _direction ? length + own : std::max(length, own);
    }
    // Cells of length 0 leave just the gaps: three members with a gap of 8 add 16.
    if (axis == _direction) length += Span(static_cast<int>(members.size()), 0, Along(Gap, axis));
    return length + Along(Pad.Total(), axis);
}

void LinearLayout::Arrange(Axis axis) {
    axis == _direction ? ArrangeAlong() : ArrangeAcross(axis);
}

void LinearLayout::ArrangeAcross(Axis axis) {
    for (Node* child : Members()) {
        const bool stretches = Along(child->AnchorMin(), axis) != Along(child->AnchorMax(), axis);
        // Stretched anchors fill the room even if the child's item fits. `DemandOf` is thus asked
        // only about fixed and natural children, which do have a `Length`.
        const Demand demand = stretches ? Demand{Demand::Kind::Free, Room(axis)} : DemandOf(*child, axis);
        const float length =
            demand.Type == Demand::Kind::Natural ? std::min(*demand.Length, Room(axis)) : *demand.Length;
        Put(*child, axis, Lead(axis, length), length);
    }
}

void LinearLayout::ArrangeAlong() {
    const auto& members = Members();
    const float gap = Along(Gap, _direction);
    float fixed = Span(static_cast<int>(members.size()), 0, gap);
    float natural = 0;
    float shares = 0;
    std::vector<Demand> demands;
    demands.reserve(members.size());
    for (const Node* child : members) {
        Demand& demand = demands.emplace_back(DemandOf(*child, _direction, false));
        // A child without a length must get a share, or the code below would read an empty
        // optional.
        if (!demand.Length && demand.Grow <= 0) demand.Grow = 1;
        shares += demand.Grow;
        if (demand.Grow <= 0) (demand.Type == Demand::Kind::Fixed ? fixed : natural) += *demand.Length;
    }

    // Where room is short the natural sizes give way, so that labels shrink rather than stick out.
    const float room = std::max(0.0f, Room(_direction) - fixed);
    // With 200 of room, natural lengths of 150 and 100 are squeezed by 0.8 to 120 and 80. If they
    // came to only 80, the spare 120 would go to children growing by 1 and 2 as 40 and 80.
    const float squeeze = natural > room + 0.01f ? room / natural : 1;
    const float spare = shares > 0 ? std::max(0.0f, room - natural) : 0;
    float offset = Lead(_direction, fixed + natural * squeeze + spare);
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Demand& demand = demands[i];
        const float factor = demand.Type == Demand::Kind::Fixed ? 1 : squeeze;
        const float length = demand.Grow > 0 ? spare * demand.Grow / shares : *demand.Length * factor;
        Put(*members[i], _direction, offset, length);
        offset += length + gap;
    }
}

void Grid::Configure(const Attributes& attributes) {
    LayoutGroup::Configure(attributes);
    Cell = attributes.Vector("cell", Cell);
    Columns = attributes.Int("columns");
}

int Grid::ColumnCount() const {
    if (Columns > 0 || Cell.x <= 0) return std::max(Columns, 1);
    // The last column needs no gap after it, so one is added to the room: with 320 of room, cells
    // of 100 and gaps of 10, 330 / 110 gives 3. The 0.01 keeps an exact fit from losing a column
    // to rounding.
    return std::max(1, static_cast<int>((Room(Axis::Horizontal) + Gap.x + 0.01f) / (Cell.x + Gap.x)));
}

float Grid::Measure(Axis axis) const {
    const int count = static_cast<int>(Members().size());
    // Without a column count the preferred width is that of one row with all members. Rows are
    // rounded up, so 7 members in 3 columns take 3.
    const int columns = axis == Axis::Horizontal && Columns <= 0 ? count : ColumnCount();
    const int cells = axis == Axis::Horizontal ? columns : (count + columns - 1) / columns;
    return Span(cells, Along(Cell, axis), Along(Gap, axis)) + Along(Pad.Total(), axis);
}

void Grid::Arrange(Axis axis) {
    const auto& members = Members();
    const bool across = axis == Axis::Horizontal;
    const int count = static_cast<int>(members.size());
    // Fewer members than fit stand in the middle, as their group's alignment says, not at the start.
    const int columns = Columns > 0 || Cell.x <= 0 ? ColumnCount() : std::clamp(count, 1, ColumnCount());
    const int cells = across ? columns : (count + columns - 1) / columns;
    const float gap = Along(Gap, axis);
    float cell = Along(Cell, axis);
    // Cells without a size divide the room: three in 320 with gaps of 10 get 330 / 3 - 10 = 100
    // each. A grid without members has no rows, hence the check on `cells`.
    if (cell <= 0 && cells > 0) cell = (Room(axis) + gap) / static_cast<float>(cells) - gap;
    const float lead = Lead(axis, Span(cells, cell, gap));
    for (int i = 0; i < count; ++i) {
        const int index = across ? i % columns : i / columns;
        Put(*members[i], axis, lead + static_cast<float>(index) * (cell + gap), cell);
    }
}

}  // namespace engine
