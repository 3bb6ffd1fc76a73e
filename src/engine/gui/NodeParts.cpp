/*
 * Sorts a node's components into the kinds the toolkit asks about, and keeps the result on the
 * node until its components version changes. The casts run once for each concrete type: its first
 * component yields a list of recorders, and later ones just run them.
 */
#include "engine/gui/NodeParts.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/gui/Widgets.h"

namespace engine {
namespace {

using Recorder = void (*)(NodeParts&, Component&);

// Adds a recorder if the component is a T. Its static_cast is valid later because the list is used
// only for components of the same concrete type.
template <class T, T* NodeParts::* Field>
void AddIfInstance(const Component& component, std::vector<Recorder>& recorders) {
    if (!dynamic_cast<const T*>(&component)) return;
    recorders.push_back([](NodeParts& parts, Component& found) {
        // Enabled is asked at each run, not when the recorder is made, so the version must also
        // change when a component is switched on or off. Of several enabled ones of a kind, the
        // last is kept.
        if (found.Enabled() || std::is_same_v<T, Canvas>) parts.*Field = static_cast<T*>(&found);
    });
}

// The kinds are tested independently, so one component can fill several fields.
std::vector<Recorder> RecordersFor(const Component& component) {
    std::vector<Recorder> recorders;
    AddIfInstance<Canvas, &NodeParts::OwnCanvas>(component, recorders);
    AddIfInstance<CanvasGroup, &NodeParts::Group>(component, recorders);
    AddIfInstance<Control, &NodeParts::OwnControl>(component, recorders);
    AddIfInstance<Graphic, &NodeParts::OwnGraphic>(component, recorders);
    AddIfInstance<Image, &NodeParts::OwnImage>(component, recorders);
    AddIfInstance<Label, &NodeParts::OwnLabel>(component, recorders);
    AddIfInstance<LayoutGroup, &NodeParts::Arranger>(component, recorders);
    AddIfInstance<LayoutItem, &NodeParts::Item>(component, recorders);
    AddIfInstance<ScrollView, &NodeParts::Scroller>(component, recorders);
    AddIfInstance<Mask, &NodeParts::OwnMask>(component, recorders);
    AddIfInstance<GradientEffect, &NodeParts::OwnGradient>(component, recorders);
    AddIfInstance<Outline, &NodeParts::OwnOutline>(component, recorders);
    AddIfInstance<Shadow, &NodeParts::OwnShadow>(component, recorders);
    AddIfInstance<Shine, &NodeParts::OwnShine>(component, recorders);
    if (!dynamic_cast<const Graphic*>(&component)) {
        AddIfInstance<Drawable, &NodeParts::OtherDrawable>(component, recorders);
    }
    if (dynamic_cast<const PointerHandler*>(&component) || dynamic_cast<const DragHandler*>(&component)) {
        // One enabled handler is enough; a disabled one after it does not clear the flag.
        recorders.push_back(
            [](NodeParts& parts, Component& found) { parts.HandlesTouches |= found.Enabled(); });
    }
    return recorders;
}

struct Findings {
    std::uint32_t Version;
    NodeParts Parts;
};

}  // namespace

NodeParts::NodeParts(const Node& node) {
    // Found once for each set of components, since the walks of every frame ask of every node.
    const auto* found = static_cast<const Findings*>(node.ComponentsFindings.get());
    if (found && found->Version == node.ComponentsVersion()) {
        *this = found->Parts;
        return;
    }
    static std::unordered_map<const std::type_info*, std::vector<Recorder>> byType;
    for (const auto& owned : node.Components()) {
        Component& component = *owned;
        // The key is the component's concrete type, so a derived class gets its own list.
        const auto [entry, isNew] = byType.try_emplace(&typeid(component));
        if (isNew) entry->second = RecordersFor(component);
        for (const Recorder record : entry->second) record(*this, component);
    }
    node.ComponentsFindings = std::make_shared<const Findings>(Findings{node.ComponentsVersion(), *this});
}

}  // namespace engine
