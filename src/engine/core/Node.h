#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// One object of a scene. It owns its components and children.
///
/// Every node is a rectangle anchored in its parent's. On the board the rectangles have no size, which leaves
/// a plain transform whose anchored position is its local position.
class Node final : public Object {
public:
    /// A new root object of the current scene.
    static Node& Create(std::string name);
    Node& CreateChild(std::string name);
    /// Takes effect at the end of the frame.
    void Destroy();
    /// Also true below a node that is about to be destroyed.
    bool IsBeingDestroyed() const;
    /// Lets the root above this node survive scene loads.
    void KeepAcrossScenes();

    std::string Name;
    std::string Tag;
    /// The physics layer, from 0 to 31.
    int Layer = 0;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Components

    template <class T, class... Arguments>
    T& Add(Arguments&&... arguments) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Changes whenever a component is attached, switched on or off, or goes.
    std::uint32_t ComponentsVersion() const { return _componentsVersion; }
    /// What the toolkit has found among the components, so that each frame's walks need not look again while
    /// `ComponentsVersion` holds. Only the toolkit reads it.
    mutable std::shared_ptr<const void> ComponentsFindings;
    /// Changes whenever any node is made, moved among or away from its siblings, switched on or off, or gone,
    /// and whenever any `ComponentsVersion` does: what a walk over the trees found holds until then.
    static std::uint64_t TreeVersion() { return _treeVersion; }
    /// When what a layout reads last changed in this tree, on the layout's clock: a node made, switched on or
    /// off, moved among or away from its siblings, or gone; a component changed; the size, anchors or pivot
    /// of a node below set; the mirroring set; or `MarkLayoutChanged`. A node's own size is not counted,
    /// since the layout compares the size that a tree was arranged for itself, and nor are positions, scales
    /// and rotations, which the layout does not read. A node starts changed.
    std::uint64_t LayoutChangedAt() const { return _layoutChangedAt; }
    /// Marks this node and those above it, as for a text that the layout measures.
    void MarkLayoutChanged();
    /// Moves the clock on, so that later changes are told from earlier ones, and gives its new time.
    static std::uint64_t AdvanceLayoutClock() { return ++_layoutClock; }
    /// What the layout keeps of its last arrangement of this tree. Only the layout reads it.
    mutable std::shared_ptr<void> LayoutFindings;

    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// On this node or the nearest one above it.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !_parent ? found : _parent->GetInParents<T>();
    }
    /// On this node and, depth first, below it.
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Collect(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (T* found = Get<T>()) return found;
        for (const Node* child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (T* found = child->GetInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    // Hierarchy. Later siblings draw on top.

    /// Nothing for a root object.
    Node* Parent() const { return _parent; }
    Node& Root();
    /// Copy the list before a loop that adds, moves or reorders children.
    const std::vector<Node*>& Children() const { return _children; }
    /// This node or the nearest one below it with that name, active or not. "A/B" finds B below A.
    Node* Find(std::string_view name);
    bool IsInside(const Node& ancestor) const;
    /// "Root/Child/Name", for messages.
    std::string Path() const;
    void SetParent(Node* parent, bool keepWorldPlacement = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Transform. Angles are in degrees, anticlockwise. Positions are the pivot's.

    Vec2 Position() const { return LocalToWorld().Origin; }
    void SetPosition(Vec2 position);
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees) { Place(_rotation, degrees); }
    Vec2 LocalScale() const { return _scale; }
    void SetLocalScale(Vec2 scale) { Place(_scale, scale); }
    void SetLocalScale(float scale) { SetLocalScale({scale, scale}); }
    /// The product of the scales from the root down.
    Vec2 WorldScale() const;
    const Matrix& LocalToWorld() const;
    /// Changes whenever `LocalToWorld` or `Size` may have.
    std::uint32_t PlacementVersion() const;

    // Rectangle. Anchors and pivot are fractions, (0, 0) at the bottom left; all three start at the centre.

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) { Reshape(_pivot, pivot); }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { Place(_anchoredPosition, position); }
    /// The size beyond the span of the anchors.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 size) { Reshape(_sizeDelta, size); }
    /// The corners' offsets from their anchors.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    Vec2 Size() const;
    void SetSize(Vec2 size) { SetSizeDelta(_sizeDelta + size - Size()); }
    /// The rectangle about the pivot.
    Rect LocalRect() const;
    Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

    // Right-to-left reading. The anchors, pivot and anchored x of a mirrored node keep their values but count
    // from the right, so layouts and motions are written once. Pictures and text are not flipped.

    static void SetRightToLeft(bool rightToLeft);
    static bool IsRightToLeft();
    /// Whether the nodes below this one mirror. Unset, it follows the parent; a root does not.
    void SetMirrorsChildren(std::optional<bool> mirrors) {
        if (_mirrorsChildren == mirrors) return;
        Place(_mirrorsChildren, mirrors);
        MarkLayoutChanged();
    }
    /// Whether the children are mirrored at present.
    bool MirrorsChildren() const;
    /// Whether this node's own placement is.
    bool IsMirrored() const { return _parent && _parent->MirrorsChildren(); }

    ~Node() override;

private:
    friend class Component;
    friend class World;

    struct Placement {
        Matrix LocalToWorld;
        Vec2 Size;
        Vec2 Pivot;
        std::uint32_t Version = 0;
        bool Mirrors = false;
        bool Stale = true;
    };

    explicit Node(std::string name) : Name(std::move(name)) {}

    template <class T>
    void Collect(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const Node* child : _children) {
            if (includeInactive || child->_activeSelf) child->Collect(found, includeInactive);
        }
    }
    template <class T>
    void Place(T& field, T value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }
    /// For what the group above reads as well.
    template <class T>
    void Reshape(T& field, T value) {
        if (field == value) return;
        field = value;
        Invalidate();
        if (_parent) _parent->MarkLayoutChanged();
    }
    void Invalidate();
    void ComponentsChanged() {
        ++_componentsVersion;
        ++_treeVersion;
        MarkLayoutChanged();
    }
    const Placement& Placed() const;
    Vec2 AnchorPoint() const;
    std::vector<Node*>& Siblings() const;
    void PropagateActive();
    void RefreshComponents();
    void NotifyChildrenChanged();
    void Retire();
    void Expire();

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta;
    Vec2 _scale{1, 1};
    float _rotation = 0;
    std::optional<bool> _mirrorsChildren;
    mutable Placement _placement;
    std::uint32_t _componentsVersion = 0;
    static inline std::uint64_t _treeVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _doomed = false;
    bool _keptAcrossScenes = false;
    static inline std::uint64_t _layoutClock = 1;
    /// Whenever a node is marked at the present time, so are those above it.
    std::uint64_t _layoutChangedAt = _layoutClock;
};

/// While one of these exists, new and newly active components wait for their `Awake` and `OnEnable`, so a
/// tree can be built and wired before any of it runs. They then wake in the order in which they were added.
class ActivationHold {
public:
    ActivationHold();
    ~ActivationHold();
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;
};

}  // namespace engine
