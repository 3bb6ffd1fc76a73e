#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A row of a pooled list.
class PoolObjectBase : public Component {
public:
    /// Random; the row's node is named after it.
    int Id = 0;
};

/// Rows made from one layout file, which are switched off and used again rather than destroyed.
class NodePool {
public:
    /// Places a new row, instead of the pool's parent.
    using PlaceRow = std::function<void(Node& row)>;

    NodePool() = default;
    NodePool(std::string layout, int prePooled, Node* parent, bool keepWorldPosition = false,
             PlaceRow setObjectParentAction = {});

    /// 0 or less is no maximum.
    int MaxPooledObjects = -1;

    /// An active row, last among its siblings. A full pool gives the row that is first among its siblings, as
    /// it is.
    /// Nothing only for a pool without a layout.
    Node* GetObject();
    /// Raises the maximum of a full pool instead.
    Node* GetObjectPastMax();
    Node* GetObjectById(int id);
    std::vector<Node*> GetAllActive() const;
    /// Active or not, in the order in which they were made.
    std::vector<Node*> PooledObjects() const;

    void ResetAllPooledObjects();
    void ResetRange(int startingIndex, int count);

    int PooledObjectsCount() const { return static_cast<int>(PooledObjects().size()); }
    int ActiveCount() const { return static_cast<int>(GetAllActive().size()); }
    bool IsAnyActive() const { return ActiveCount() > 0; }

private:
    Node& Create();
    bool IsFull() const;

    std::string _layout;
    Ref<Node> _parent;
    bool _keepWorldPosition = false;
    PlaceRow _place;
    std::vector<Ref<Node>> _rows;
};

/// A `NodePool` that hands out the `T` on each row's root.
template <class T>
class ObjectPooler : public NodePool {
public:
    using NodePool::NodePool;

    T* GetObject() { return RowOf(NodePool::GetObject()); }
    T* GetObjectPastMax() { return RowOf(NodePool::GetObjectPastMax()); }
    T* GetObjectById(int id) { return RowOf(NodePool::GetObjectById(id)); }
    std::vector<T*> GetAllActive() const { return RowsOf(NodePool::GetAllActive()); }
    std::vector<T*> PooledObjects() const { return RowsOf(NodePool::PooledObjects()); }

private:
    static T* RowOf(Node* node) { return node ? node->Get<T>() : nullptr; }
    static std::vector<T*> RowsOf(const std::vector<Node*>& nodes) {
        std::vector<T*> rows;
        for (Node* node : nodes) rows.push_back(RowOf(node));
        return rows;
    }
};

}  // namespace Pelvar
