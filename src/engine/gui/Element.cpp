/*
 * Resolves the names held by element fields to nodes and hands each match to the field's taker,
 * which stores it or refuses a node without the wanted part. Bind splits a list into paths,
 * TakeFromAny picks where a path starts, and TakeFrom matches one step of it and calls itself for
 * the rest. The result is an error text, empty on success.
 */
#include "engine/gui/Element.h"

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/core/World.h"

namespace engine {
namespace {

bool Matches(const Node& node, std::string_view pattern) {
    if (!pattern.ends_with('*')) return node.Name == pattern;
    return node.Name.starts_with(pattern.substr(0, pattern.size() - 1));
}

// Goes level by level, so the first match is also the least deep. The loop counts by index because
// the insertions may move the vector's storage.
std::vector<Node*> NearestFirst(Node& scope) {
    std::vector<Node*> nodes{&scope};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& children = nodes[i]->Children();
        nodes.insert(nodes.end(), children.begin(), children.end());
    }
    return nodes;
}

// Parents come before their children, and the scope itself is left out.
void AddInFileOrder(const Node& scope, std::vector<Node*>& nodes) {
    for (Node* child : scope.Children()) {
        nodes.push_back(child);
        AddInFileOrder(*child, nodes);
    }
}

}  // namespace

ElementBinding::ElementBinding(Component* owner, std::string name, Presence presence, bool many, Taker take)
    : _owner(owner), _name(std::move(name)), _presence(presence), _many(many), _take(take) {
    owner->AddBinding(*this);
}

std::string ElementBinding::Bind(Node& scope) {
    return Bind({&scope}, true);
}

std::string ElementBinding::Bind(const std::vector<Node*>& scopes, bool wholeScene) {
    if (_name == "none") return {};
    for (const std::string& path : _many ? base::Split(_name, ' ') : std::vector{_name}) {
        // A path from the scene's root can point outside a layout that is bound on its own, so its
        // absence is an error only when the whole scene is there.
        const bool mayBeAbsent = _presence == Presence::Optional || (!wholeScene && path.starts_with('/'));
        if (!TakeFromAny(scopes, path) && !mayBeAbsent) {
            return fmt::format("{} needs \"{}\", which is missing or of the wrong kind", _owner->TypeName(),
                               path);
        }
    }
    return {};
}

bool ElementBinding::TakeFromAny(const std::vector<Node*>& scopes, std::string_view path) {
    Node& own = _owner->GetNode();
    if (path == ".") return _take(*this, own);
    if (path.starts_with("./")) return TakeFrom(own, path.substr(2), false);
    if (path.starts_with('/')) return TakeFromAny(World::Current().Roots(), path.substr(1));
    // Stops at the first scope that yields something, so later scopes add nothing to a list.
    return std::ranges::any_of(scopes, [&](Node* scope) { return TakeFrom(*scope, path, true); });
}

bool ElementBinding::TakeFrom(Node& scope, std::string_view path, bool includeScope) {
    const std::size_t slash = path.find('/');
    const std::string_view pattern = path.substr(0, slash);
    const bool wildcard = pattern.ends_with('*');

    std::vector<Node*> candidates;
    if (pattern == "*") {
        candidates = scope.Children();
    } else if (wildcard) {
        AddInFileOrder(scope, candidates);
    } else {
        candidates = NearestFirst(scope);
        if (!includeScope) candidates.erase(candidates.begin());
    }

    bool found = false;
    for (Node* node : candidates) {
        if (!Matches(*node, pattern)) continue;
        // A refused node does not end the search: for "A/B", an A with no fitting B below it is
        // passed over and the next A is tried.
        found |= slash == path.npos ? _take(*this, *node) : TakeFrom(*node, path.substr(slash + 1), false);
        if (found && !(_many && wildcard)) break;
    }
    return found;
}

}  // namespace engine
