/*
 * Builds nodes and components from parsed layout files in two passes. The first creates the tree,
 * places each node and configures its components; the second binds fields to other nodes, which
 * can therefore stand before or after the node that refers to them. Both run under an activation
 * hold, so that nodes wake with their fields bound, and a fault in either discards the roots made
 * so far. Attributes keep track of what has been read: this decides which components are implied,
 * and a leftover attribute is a fault.
 */
#include "engine/gui/Layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/gui/ComponentTypes.h"
#include "engine/gui/LayoutLibrary.h"
#include "engine/gui/Placement.h"
#include "engine/gui/Widgets.h"

namespace engine::Layout {
namespace {

LayoutLibrary& Library() {
    return World::Current().Service<LayoutLibrary>();
}

const ComponentType& TypeNamed(const std::string& name, std::string_view kind) {
    const auto found = ComponentTypes().find(name);
    if (found == ComponentTypes().end()) throw LayoutError(fmt::format("unknown {} \"{}\"", kind, name));
    return found->second;
}

void Configure(Component& component, const Attributes& attributes) {
    component.Configure(attributes);
    // An attribute with an element field's name points that field elsewhere: a field at "./Icon"
    // answers to the attribute "Icon". This has to precede `BindFields`, which does the looking
    // up.
    for (Binding* binding : component.Bindings()) {
        auto* element = dynamic_cast<ElementBinding*>(binding);
        if (!element) continue;
        std::string_view name = element->Name();
        if (name.starts_with("./")) name.remove_prefix(2);
        if (attributes.Has(name)) element->Redirect(attributes.Text(name));
    }
}

bool AnyUnread(const Attributes& attributes, std::initializer_list<std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view name) { return attributes.IsUnread(name); });
}

/// Adds a `T` if one of its attributes is there and no component has taken it. "none" cancels a style's.
template <class T>
void AddImplied(Node& node, const Attributes& attributes, std::initializer_list<std::string_view> names) {
    if (!AnyUnread(attributes, names)) return;
    // With a single attribute, a component that is already there stays as it was configured. With
    // several, the line below configures it again.
    if (names.size() == 1 && (attributes.Text(*names.begin()) == "none" || node.Get<T>())) return;
    node.GetOrAdd<T>().Configure(attributes);
}

void AddImpliedComponents(Node& node, const Attributes& attributes) {
    // What is still unread here was taken by none of the node's own components, so this must run
    // after they are configured. The order within matters too: an `Image` added by this line lets
    // the node pass the check for `shine` and `mask` below.
    if (!node.Get<Drawable>()) AddImplied<Image>(node, attributes, {"color", "gradient", "sprite", "icon"});
    if (node.Get<Graphic>()) {
        AddImplied<GradientEffect>(node, attributes, {"gradient"});
        AddImplied<Outline>(node, attributes, {"outline"});
        AddImplied<Shadow>(node, attributes, {"shadow"});
    }
    if (node.Get<Image>()) {
        AddImplied<Shine>(node, attributes, {"shine"});
        AddImplied<Mask>(node, attributes, {"mask"});
    }
    if (attributes.Flag("clip")) node.GetOrAdd<Mask>();
    AddImplied<CanvasGroup>(node, attributes, {"opacity", "blocksTouches", "groupInteractable"});
    AddImplied<LayoutItem>(node, attributes, {"minSize", "maxSize", "grow", "ignoreLayout"});
}

void AddComponents(Node& node, const Blueprint& blueprint, const Attributes& attributes) {
    std::vector<std::unique_ptr<Component>> components;
    for (const std::string& name : blueprint.With) components.push_back(TypeNamed(name, "component").Make());
    if (blueprint.Tag != "Node") {
        const ComponentType& type = TypeNamed(blueprint.Tag, "tag");
        // A component from `With` that is derived from the tag's type takes the tag's place. With
        // the tag Image and a subclass of `Image` in `With`, the node gets the subclass alone;
        // without one, the tag's own component is put first.
        const auto derived =
            std::ranges::find_if(components, [&](auto& made) { return type.IsInstance(*made); });
        Component& main =
            derived != components.end() ? **derived : **components.insert(components.begin(), type.Make());
        main.SetEnabled(attributes.Flag("enabled", true));
    }
    // All are attached before the first is configured, so that a `Configure` can find its siblings
    // on the node.
    std::vector<Component*> attached;
    for (auto& component : components) attached.push_back(&node.Attach(std::move(component)));
    for (Component* component : attached) Configure(*component, attributes);

    for (const Blueprint::Extra& extra : blueprint.Extras) {
        // An extra has values of its own, so its leftovers are checked here and not with the
        // node's.
        const Attributes own = extra.Values;
        Component& component = node.Attach(TypeNamed(extra.Type, "component").Make());
        component.SetEnabled(own.Flag("enabled", true));
        Configure(component, own);
        own.RequireAllRead();
    }
    AddImpliedComponents(node, attributes);
}

/// One load: makes all the nodes, then fills all the fields.
class Builder {
public:
    explicit Builder(bool wholeScene) : _wholeScene(wholeScene) {}

    std::vector<Node*> Run(std::string_view file, Node* parent) {
        const auto blueprints = Library().Get(file);
        // Declared outside the `try`, so it still holds while the `catch` block runs, and the
        // roots are switched off before it ends.
        const ActivationHold hold;
        std::vector<Node*> roots;
        try {
            for (const Blueprint& root : *blueprints) {
                // The root is listed before it is built, so that a fault within `Build` discards
                // it as well.
                roots.push_back(parent ? &parent->CreateChild(root.Name) : &Node::Create(root.Name));
                Build(*roots.back(), root);
            }
            for (const auto& [node, blueprint] : _made) BindFields(*node, *blueprint);
        } catch (...) {
            for (Node* root : roots) Discard(*root);
            throw;
        }
        return roots;
    }

    static void Discard(Node& root) {
        root.SetActive(false);
        root.Destroy();
    }

private:
    void Build(Node& node, const Blueprint& blueprint) {
        try {
            const Attributes attributes = blueprint.Values;
            node.Tag = attributes.Text("tag");
            node.Layer = attributes.Int("layer");
            node.SetActive(attributes.Flag("active", true));
            ApplyPlacement(node, attributes);
            if (attributes.Has("fit")) node.Add<LayoutItem>().Configure(attributes);
            AddComponents(node, blueprint, attributes);
            attributes.RequireAllRead();
        } catch (const LayoutError& error) {
            // The children are built outside this `try`, so the message names the node at fault
            // without adding each node above it.
            throw LayoutError(blueprint.Description + ": " + error.what());
        }
        _made.emplace_back(&node, &blueprint);
        for (const int file : blueprint.RootOf) _fileRoots[file].push_back(&node);
        for (const Blueprint& child : blueprint.Children) Build(node.CreateChild(child.Name), child);
    }

    /// The node, those above it up to its file's root, and that file's other roots.
    std::vector<Node*> Scopes(Node& node, int file) {
        // For a Button in a Panel under root A, in a file whose other root is B, this gives
        // Button, Panel, A, B. It needs the finished tree: while `Build` is still at work, B may
        // not be recorded yet.
        const std::vector<Node*>& roots = _fileRoots[file];
        std::vector<Node*> scopes{&node};
        while (std::ranges::count(roots, scopes.back()) == 0) scopes.push_back(scopes.back()->Parent());
        const Node* own = scopes.back();
        std::ranges::copy_if(roots, std::back_inserter(scopes), [own](Node* root) { return root != own; });
        return scopes;
    }

    void BindFields(Node& node, const Blueprint& blueprint) {
        for (const auto& component : node.Components()) {
            for (Binding* binding : component->Bindings()) {
                auto* element = dynamic_cast<ElementBinding*>(binding);
                const std::string fault =
                    element ? element->Bind(Scopes(node, blueprint.File), _wholeScene) : binding->Bind(node);
                if (!fault.empty()) throw LayoutError(blueprint.Description + ": " + fault);
            }
        }
    }

    bool _wholeScene;
    // The blueprint pointers lead into what `Run` holds, so they are of use only during that call.
    std::vector<std::pair<Node*, const Blueprint*>> _made;
    std::map<int, std::vector<Node*>> _fileRoots;
};

}  // namespace

std::vector<Node*> Load(std::string_view file, Node* parent) {
    return Builder(true).Run(file, parent);
}

std::vector<Node*> LoadAlone(std::string_view file, Node* parent) {
    return Builder(false).Run(file, parent);
}

Node& Instantiate(std::string_view file, Node* parent) {
    // Checked before anything is built, so there is nothing to discard. A file without roots fails
    // here too.
    if (Library().Get(file)->size() != 1)
        throw LayoutError(fmt::format("{}.xml: needs exactly one root", file));
    return *Load(file, parent).front();
}

void ThrowMissingComponent(std::string_view file, Node& root) {
    Builder::Discard(root);
    throw LayoutError(fmt::format("{}.xml: \"{}\" lacks the component that was asked for", file, root.Name));
}

void Prepare(std::string_view file) {
    Library().Get(file);
}

void Define(std::string file, std::string_view xml) {
    Library().Define(std::move(file), std::string(xml));
}

std::vector<std::string> Files() {
    auto files = LayoutLibrary::FilesIn("");
    std::erase_if(files, [](const std::string& file) { return file.starts_with("styles/"); });
    return files;
}

Color NamedColor(std::string_view name) {
    Attributes reader;
    reader.SetPalette(Library().SharedColors());
    return reader.ParseColor(name);
}

bool Register(std::string name, ComponentType type) {
    if (ComponentTypes().emplace(name, type).second) return true;
    // Through `REGISTER_COMPONENT` this happens while static objects are initialised, where an
    // exception that escapes ends the program. The earlier registration is not overwritten.
    throw std::logic_error("Two components are registered as " + name);
}

}  // namespace engine::Layout
