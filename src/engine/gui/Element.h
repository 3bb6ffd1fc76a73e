#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

enum class Presence { Required, Optional };

/// What `Element` and `Elements` share: finding nodes by name.
class ElementBinding : public Binding {
public:
    ElementBinding(const ElementBinding&) = delete;
    ElementBinding& operator=(const ElementBinding&) = delete;

    const std::string& Name() const { return _name; }
    /// Looks for `names` instead; the loader calls this for an attribute that has the field's name.
    void Redirect(std::string names) { _name = std::move(names); }

    std::string Bind(Node& scope) override;
    /// Takes what it finds in the first of the scopes that has it. Without a `wholeScene`, "/A" may be
    /// absent.
    std::string Bind(const std::vector<Node*>& scopes, bool wholeScene);

protected:
    /// Stores the node's part in the field, or returns false if the node has none.
    using Taker = bool (*)(ElementBinding&, Node&);

    ElementBinding(Component* owner, std::string name, Presence presence, bool many, Taker take);
    ~ElementBinding() = default;

    template <class T>
    static T* PartOf(Node& node) {
        if constexpr (std::is_same_v<T, Node>) {
            return &node;
        } else {
            return node.Get<T>();
        }
    }

private:
    bool TakeFrom(Node& scope, std::string_view path, bool includeScope);
    bool TakeFromAny(const std::vector<Node*>& scopes, std::string_view path);

    Component* _owner;
    std::string _name;
    Presence _presence;
    bool _many;
    Taker _take;
};

/// A field that the layout fills in before `Awake`: `Element<Label> Title{this, "Title"};`
///
/// It takes the nearest node of that name that has a `T` (or is one, for `Node`), active or not: first on
/// and below the component's own node, then elsewhere in the same layout file. "A/B" is B below A, "." the
/// component's own node, "./A" is looked for only below it, and "/A" is looked for in the whole scene. `T`
/// may be only declared in the header.
template <class T>
class Element final : public Ref<T>, private ElementBinding {
public:
    Element(Component* owner, std::string name, Presence presence = Presence::Required)
        : ElementBinding(owner, std::move(name), presence, false, &Take) {}

    Element& operator=(const Element& other) { return *this = Ref<T>(other); }
    Element& operator=(Ref<T> target) {
        Ref<T>::operator=(target);
        return *this;
    }

private:
    static bool Take(ElementBinding& self, Node& node) {
        T* part = PartOf<T>(node);
        if (part) static_cast<Element&>(self) = part;
        return part;
    }
};

/// A list that the layout fills in: `Elements<Button> Tabs{this, "Tab*"};` takes, in the file's order, every
/// node whose name starts with "Tab" and that has a `T`. "Holder/*" takes the children of Holder, and
/// "A B C" those three in that order.
template <class T>
class Elements final : public std::vector<Ref<T>>, private ElementBinding {
public:
    Elements(Component* owner, std::string names, Presence presence = Presence::Required)
        : ElementBinding(owner, std::move(names), presence, true, &Take) {}

private:
    static bool Take(ElementBinding& self, Node& node) {
        T* part = PartOf<T>(node);
        if (part) static_cast<Elements&>(self).emplace_back(part);
        return part;
    }
};

}  // namespace engine
