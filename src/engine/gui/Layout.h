#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/Attributes.h"
#include "engine/gui/Element.h"

/// Makes nodes from the files under `assets/layouts`; see docs/layouts.md. A file is named without ".xml",
/// and is parsed once. Every fault throws a `LayoutError` and leaves nothing behind.
namespace engine::Layout {

/// Builds a file with one root, as the last child of `parent` or as a root object. It is awake on return,
/// unless it is inactive or an `ActivationHold` exists.
Node& Instantiate(std::string_view file, Node* parent = nullptr);
inline Node& Instantiate(std::string_view file, Node& parent) {
    return Instantiate(file, &parent);
}

[[noreturn]] void ThrowMissingComponent(std::string_view file, Node& root);

/// The same, returning the `T` on the root or the first one below it.
template <class T>
T& Instantiate(std::string_view file, Node* parent = nullptr) {
    Node& root = Instantiate(file, parent);
    T* found = root.GetInChildren<T>(true);
    if (!found) ThrowMissingComponent(file, root);
    return *found;
}
template <class T>
T& Instantiate(std::string_view file, Node& parent) {
    return Instantiate<T>(file, &parent);
}

/// Builds all the roots of a file, such as a scene's.
std::vector<Node*> Load(std::string_view file, Node* parent = nullptr);
/// Builds one part of a scene alone, to look at or test it: "/Name" fields may stay empty.
std::vector<Node*> LoadAlone(std::string_view file, Node* parent = nullptr);

/// Reads a file ahead of its first build, in a frame that has time to spare: a large one takes milliseconds.
void Prepare(std::string_view file);

/// Makes `xml` the contents of that file for the life of the world.
void Define(std::string file, std::string_view xml);
/// Every layout file's name but the shared styles', sorted.
std::vector<std::string> Files();

/// A colour that the shared styles name, such as "gold".
Color NamedColor(std::string_view name);

struct ComponentType {
    std::unique_ptr<Component> (*Make)();
    bool (*IsInstance)(const Component&);
};

template <class T>
ComponentType TypeOf() {
    return {[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
}

/// Use `REGISTER_COMPONENT`.
bool Register(std::string name, ComponentType type);

}  // namespace engine::Layout

/// Lets layouts use the class by its name. One line in its .cpp, inside its namespace.
#define REGISTER_COMPONENT(Type)                          \
    [[maybe_unused]] static const bool registered##Type = \
        ::engine::Layout::Register(#Type, ::engine::Layout::TypeOf<Type>())
