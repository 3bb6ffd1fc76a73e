/*
 * Keeps the tree of nodes and tells components when their place in it changes. Links, active flags
 * and version counters are brought up to date before component code is called, since that code may
 * itself change the tree. A node's list of siblings is its parent's children or, for a root, the
 * world's roots, so creating, moving and reordering all work on one of these two. Destroying is
 * only noted with the world at first; the destructor later takes down components, then children.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Node& Node::Create(std::string name) {
    ++_treeVersion;
    return *World::Current()._roots.emplace_back(new Node(std::move(name)));
}

Node& Node::CreateChild(std::string name) {
    Node& child = *_children.emplace_back(new Node(std::move(name)));
    child._parent = this;
    child._activeInHierarchy = _activeInHierarchy;
    ++_treeVersion;
    // Marks this node, not the child: a new node already bears the present time, so a mark begun
    // there would stop at once.
    MarkLayoutChanged();
    NotifyChildrenChanged();
    return child;
}

Node::~Node() {
    // Components first: their destructors may still look at the nodes below.
    while (!_components.empty()) {
        // Taken out of the list before it dies at the end of this pass, so its destructor does not
        // find itself among the components. The last one attached goes first.
        const std::unique_ptr<Component> last = std::move(_components.back());
        _components.pop_back();
        ComponentsChanged();
    }
    for (Node* child : std::exchange(_children, {})) delete child;
}

void Node::Destroy() {
    // A second call returns here, so the world lists the node once.
    if (std::exchange(_doomed, true)) return;
    World::Current()._doomed.emplace_back(this);
    MarkLayoutChanged();
}

bool Node::IsBeingDestroyed() const {
    return _doomed || (_parent && _parent->IsBeingDestroyed());
}

void Node::KeepAcrossScenes() {
    // The flag sits on the root alone, and `SetParent` clears it on a node that it moves.
    Root()._keptAcrossScenes = true;
}

void Node::Retire() {
    for (Component* component : GetAllInChildren<Component>(true)) component->Retire();
}

void Node::Expire() {
    EndLife();
    for (const auto& component : _components) component->EndLife();
    for (Node* child : _children) child->Expire();
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    ++_treeVersion;
    MarkLayoutChanged();
    // Below an inactive parent the effective state stays off either way, so no component needs to
    // hear of it.
    if (_parent && !_parent->_activeInHierarchy) return;
    PropagateActive();
    RefreshComponents();
}

void Node::PropagateActive() {
    // Reads the parent's flag, so parents must be settled before their children.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (Node* child : _children) child->PropagateActive();
}

// Passes over children that are switched off themselves, since they are inactive before and after.
// This node's own components are included even when it has just been switched off.
void Node::RefreshComponents() {
    // Gathered first, because the calls may add and move nodes.
    for (Component* component : GetAllInChildren<Component>()) component->Refresh();
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& attached = *_components.emplace_back(std::move(component));
    // The component must know its node before `Refresh` runs.
    attached._node = this;
    ComponentsChanged();
    attached.Refresh();
    return attached;
}

Node& Node::Root() {
    return _parent ? _parent->Root() : *this;
}

// Searches level by level, so the nearest match wins, and tries the whole name before splitting it
// at the first slash. "A/B/C" then looks for the nearest A, and for "B/C" from there; other nodes
// named A are not tried.
Node* Node::Find(std::string_view name) {
    for (std::deque<Node*> queue{this}; !queue.empty(); queue.pop_front()) {
        Node* node = queue.front();
        if (node->Name == name) return node;
        queue.insert(queue.end(), node->_children.begin(), node->_children.end());
    }
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return nullptr;
    Node* outer = Find(name.substr(0, slash));
    return outer ? outer->Find(name.substr(slash + 1)) : nullptr;
}

bool Node::IsInside(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + Name : Name;
}

std::vector<Node*>& Node::Siblings() const {
    return _parent ? _parent->_children : World::Current()._roots;
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    // Checked before anything is changed, so a refused move leaves the tree as it was.
    if (parent && parent->IsInside(*this)) throw std::logic_error(Path() + " cannot be moved below itself");
    // World placement has to be read while the old parent is still linked.
    const Vec2 position = Position();
    const Vec2 scale = WorldScale();
    const float rotation = Rotation();

    // Marks the old ancestors, so it must come before the unlinking; the new parent is marked
    // separately below.
    MarkLayoutChanged();
    // `Siblings` follows `_parent`: here it is still the old list, and after the exchange it is
    // the new one.
    std::erase(Siblings(), this);
    Node* former = std::exchange(_parent, parent);
    Siblings().push_back(this);
    ++_treeVersion;
    if (parent) parent->MarkLayoutChanged();
    _keptAcrossScenes = false;
    Invalidate();

    if (keepWorldPlacement) {
        const Vec2 outer = parent ? parent->WorldScale() : Vec2{1, 1};
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. If the parent is flat
        // on either axis, the local scale is left alone instead of dividing by zero.
        if (outer.x != 0 && outer.y != 0) SetLocalScale({scale.x / outer.x, scale.y / outer.y});
        SetRotation(rotation);
        SetPosition(position);
    }
    const bool wasActive = _activeInHierarchy;
    PropagateActive();
    if (wasActive != _activeInHierarchy) RefreshComponents();
    // Told last, when links, placement and active flags are all in their final state.
    if (former) former->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
}

int Node::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Node::SetSiblingIndex(int index) {
    std::vector<Node*>& siblings = Siblings();
    // The clamp lets `SetAsLastSibling` pass a huge index.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == SiblingIndex()) return;
    std::erase(siblings, this);
    // The index counts places after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    siblings.insert(siblings.begin() + index, this);
    ++_treeVersion;
    if (_parent) {
        _parent->MarkLayoutChanged();
        _parent->NotifyChildrenChanged();
    }
}

void Node::MarkLayoutChanged() {
    // A mark stops at a node marked at the same time, since all above it are too.
    for (Node* node = this; node && node->_layoutChangedAt != _layoutClock; node = node->_parent)
        node->_layoutChangedAt = _layoutClock;
}

void Node::NotifyChildrenChanged() {
    // Goes by index and reads the size anew each time, because a callback may attach components
    // and so reallocate the list.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._awake && _activeInHierarchy)
            RunLogged([&component] { component.OnChildrenChanged(); });
    }
}

ActivationHold::ActivationHold() {
    ++World::Current()._holds;
}

ActivationHold::~ActivationHold() {
    World& world = World::Current();
    // Holds nest, and only the end of the outermost one wakes the components.
    if (--world._holds > 0) return;
    // The list is moved out first, so anything added to `_held` during these calls does not
    // disturb the loop.
    for (const Ref<Component>& component : std::exchange(world._held, {})) {
        if (component) component->Refresh();
    }
}

}  // namespace engine
