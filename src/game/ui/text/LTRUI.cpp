/*
 * Mirrors a node's layout when the direction of the language changes. Start subscribes to
 * updateLayout and fits the node once; UpdateLayout compares isLTR, the direction in which the
 * node now stands, with the language's and flips the listed properties if they differ. Flips other
 * than the child alignment undo themselves when run twice, so one list serves both ways.
 */
#include "game/ui/text/LTRUI.h"

#include <array>

#include "engine/gui/Layout.h"
#include "engine/gui/LayoutGroup.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

// Configure casts a name's index to LTRPorpoerties, so the order here has to be that of the enum.
constexpr std::array<std::string_view, 9> PropertyNames{
    "MinMaxOffset",       "HorizontalLayoutFlip", "GridLayoutFlip", "LocalRotationY",
    "InvertScaleX",       "AnchorAndPosition",    "PivotX",         "LayoutGroupChildAlignment",
    "AnchorPivotPosition"};
constexpr Vec2 NegateX{-1, 1};

// Anchors from 0 to 0.25 become 0.75 to 1. Minimum and maximum trade places so that the smaller
// value stays the minimum.
void FlipAnchorsAndPosition(Node& node) {
    node.SetAnchors({1 - node.AnchorMax().x, node.AnchorMin().y},
                    {1 - node.AnchorMin().x, node.AnchorMax().y});
    node.SetAnchoredPosition(node.AnchoredPosition() * NegateX);
}

void FlipPivot(Node& node) {
    node.SetPivot({1 - node.Pivot().x, node.Pivot().y});
}

// Properties of a layout group concern the children, so they depend on whether the node mirrors
// those; the others depend on whether the node itself is mirrored. Scale and rotation always stay
// with this component.
bool CanvasMirrors(const Node& node, LTRPorpoerties property) {
    switch (property) {
        case LTRPorpoerties::LocalRotationY:
        case LTRPorpoerties::InvertScaleX: return false;
        case LTRPorpoerties::HorizontalLayoutFlip:
        case LTRPorpoerties::GridLayoutFlip:
        case LTRPorpoerties::LayoutGroupChildAlignment: return node.MirrorsChildren();
        default: return node.IsMirrored();
    }
}

}  // namespace

REGISTER_COMPONENT(LTRUI);

void LTRUI_Base::Start() {
    updateLayout.Add(*this, [this] { UpdateLayout(); });
    UpdateLayout();
}

void LTRUI::Configure(const Attributes& attributes) {
    isLTR = attributes.Flag("isLTR", true);
    for (const std::string& name : attributes.Words("properties")) {
        const auto found = std::ranges::find(PropertyNames, name);
        if (found == PropertyNames.end()) throw LayoutError("unknown property \"" + name + "\"");
        properties.push_back(static_cast<LTRPorpoerties>(found - PropertyNames.begin()));
    }
}

void LTRUI::UpdateLayout() {
    // Repeated events without a change of direction must stop here, since a second flip would undo
    // the first.
    if (isLTR == LanguageSelector::IsLTR()) return;
    // Turned over before the flips, because the child alignment reads the new direction.
    isLTR = !isLTR;
    // The canvas mirrors only in Arabic, so what it leaves to us is decided there, and kept for the way back.
    if (!isLTR)
        std::erase_if(properties,
                      [this](LTRPorpoerties property) { return CanvasMirrors(GetNode(), property); });
    for (const LTRPorpoerties property : properties) Flip(property);
}

void LTRUI::Flip(LTRPorpoerties property) {
    Node& node = GetNode();
    auto* group = node.Get<LayoutGroup>();
    switch (property) {
        case LTRPorpoerties::MinMaxOffset:
            // Left and right margins trade places: x offsets of 10 and -30 become 30 and -10. Both
            // corners go in one call, so each is worked out from the old values.
            node.SetOffsets({-node.OffsetMax().x, node.OffsetMin().y},
                            {-node.OffsetMin().x, node.OffsetMax().y});
            break;
        case LTRPorpoerties::HorizontalLayoutFlip:
            // Bringing each child to the front in turn reverses the order: A B C ends as C B A.
            // The loop runs over a copy because the moves reorder the list itself.
            for (Node* child : std::vector(node.Children())) child->SetAsFirstSibling();
            break;
        case LTRPorpoerties::GridLayoutFlip:
            if (group) group->Reversed = !group->Reversed;
            break;
        // In two dimensions, half a turn about the vertical axis is a mirror image.
        case LTRPorpoerties::LocalRotationY:
        case LTRPorpoerties::InvertScaleX: node.SetLocalScale(node.LocalScale() * NegateX); break;
        case LTRPorpoerties::AnchorAndPosition: FlipAnchorsAndPosition(node); break;
        case LTRPorpoerties::PivotX: FlipPivot(node); break;
        case LTRPorpoerties::LayoutGroupChildAlignment:
            // Set from the direction rather than toggled, so the alignment the group had before is
            // not kept.
            if (group) group->Horizontal = isLTR ? Align::Left : Align::Right;
            break;
        case LTRPorpoerties::AnchorPivotPosition:
            // Position and pivot turn together, so the node keeps its distance from the opposite
            // edge.
            FlipAnchorsAndPosition(node);
            FlipPivot(node);
            break;
    }
}

}  // namespace Pelvar
