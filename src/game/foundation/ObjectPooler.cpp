/*
 * Makes rows from a layout on demand and hands idle ones out again. GetObject takes the first
 * inactive row, creates one if there is none, and in a full pool recycles the first sibling.
 * PooledObjects filters out references to rows that are gone, so the counts and searches built on
 * it see only live rows.
 */
#include "game/foundation/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/Layout.h"
#include "records/JDateTime.h"

namespace Pelvar {

NodePool::NodePool(std::string layout, int prePooled, Node* parent, bool keepWorldPosition,
                   PlaceRow setObjectParentAction)
    : _layout(std::move(layout)),
      _parent(parent),
      _keepWorldPosition(keepWorldPosition),
      _place(std::move(setObjectParentAction)) {
    if (_layout.empty()) {
        Log::Error("Pooled Object CAN NOT BE NULL!!");
        return;
    }
    // Not limited by MaxPooledObjects, which is still -1 during construction.
    for (int i = 0; i < prePooled; ++i) Create().SetActive(false);
}

Node& NodePool::Create() {
    // The row wakes when it is in its place and has its id.
    const ActivationHold hold;
    // A placement callback wins over keepWorldPosition, and that wins over plain parenting. In the
    // first two cases the row is made without a parent and moved afterwards.
    Node& row = Layout::Instantiate(_layout, _place || _keepWorldPosition ? nullptr : _parent.Get());
    if (_place) {
        _place(row);
    } else if (_keepWorldPosition) {
        row.SetParent(_parent.Get(), true);
    }
    if (auto* pooled = row.Get<PoolObjectBase>()) {
        pooled->Id = static_cast<int>(Random::Range(0, 89'897'787) + JDateTime::NowTimestamp());
        row.Name = std::to_string(pooled->Id);
    }
    _rows.emplace_back(row);
    return row;
}

// Full means that a positive maximum is reached and no live row is idle. With a maximum of 10, ten
// rows of which nine are active are not full, as the tenth can be reused.
bool NodePool::IsFull() const {
    return MaxPooledObjects > 0 && PooledObjectsCount() >= MaxPooledObjects &&
           ActiveCount() == PooledObjectsCount();
}

Node* NodePool::GetObject() {
    if (_layout.empty()) {
        Log::Error("Invalid Pooled Object");
        return nullptr;
    }
    const auto rows = PooledObjects();
    if (IsFull()) {
        // The row that has been shown longest comes back as the newest, so a list keeps its order.
        Node* oldest = std::ranges::min(rows, {}, &Node::SiblingIndex);
        oldest->SetAsLastSibling();
        return oldest;
    }
    const auto idle = std::ranges::find(rows, false, &Node::ActiveSelf);
    Node& row = idle == rows.end() ? Create() : **idle;
    row.SetActive(true);
    // A reused row would otherwise keep its old place among its siblings.
    if (_parent) row.SetAsLastSibling();
    return &row;
}

// Grows in steps of ten: a maximum of 20 with 20 active rows becomes 30, and GetObject then
// creates a row.
Node* NodePool::GetObjectPastMax() {
    while (IsFull()) MaxPooledObjects += 10;
    return GetObject();
}

// Searches inactive rows too, and switches the match on before returning it. Rows without a
// PoolObjectBase are skipped.
Node* NodePool::GetObjectById(int id) {
    for (Node* row : PooledObjects()) {
        const auto* pooled = row->Get<PoolObjectBase>();
        if (!pooled || pooled->Id != id) continue;
        row->SetActive(true);
        return row;
    }
    return nullptr;
}

std::vector<Node*> NodePool::PooledObjects() const {
    std::vector<Node*> rows;
    for (const auto& row : _rows) {
        if (row) rows.push_back(row.Get());
    }
    return rows;
}

std::vector<Node*> NodePool::GetAllActive() const {
    auto rows = PooledObjects();
    std::erase_if(rows, [](const Node* row) { return !row->ActiveSelf(); });
    return rows;
}

void NodePool::ResetAllPooledObjects() {
    for (Node* row : PooledObjects()) row->SetActive(false);
}

void NodePool::ResetRange(int startingIndex, int count) {
    if (startingIndex < 0 || count < 0 || count > ActiveCount() - startingIndex) {
        Log::Error("[ObjectPooler]::ResetRange : Index out of range.");
        return;
    }
    const auto rows = PooledObjects();
    for (int i = 0; i < count; ++i) rows[startingIndex + i]->SetActive(false);
}

}  // namespace Pelvar
