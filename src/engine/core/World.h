#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace engine {

/// Everything that lives, and the frame that moves it. A program or a test makes exactly one.
class World {
public:
    static constexpr float FrameSeconds = 1.0f / 30;
    static constexpr float PhysicsSeconds = 0.02f;

    World();
    ~World();
    static World& Current();
    static bool Exists();

    /// Runs one frame that stands for `seconds` of real time.
    void RunFrame(double seconds = FrameSeconds);
    /// Runs whole frames until that much time has passed.
    void RunFor(double seconds);
    /// How far game time is past the last physics step, as a share of a step.
    float PhysicsPhase() const { return static_cast<float>(_physicsDebt / PhysicsSeconds); }

    // Where the other modules join the frame, in the order in which they run.
    Event<> FrameBegan;           ///< After the queued actions: network messages, then input.
    Event<> PhysicsStepBegan;     ///< Before the components' `FixedUpdate`.
    Event<float> PhysicsStepped;  ///< After it: simulate that many seconds and deliver the contacts.
    Event<> Updated;              ///< After the components' `Update`: tweens.
    Event<> LateUpdated;          ///< After their `LateUpdate`: layout.
    Event<> Drawing;
    Event<> FrameEnded;

    /// The world's one `T`, made on first use and destroyed after the last node. Modules keep their state
    /// here.
    template <class T>
    T& Service() {
        // Each type has its own slot, so the many calls of each frame find theirs without a search.
        static const std::size_t slot = NewServiceSlot();
        if (slot < _serviceSlots.size() && _serviceSlots[slot]) return *static_cast<T*>(_serviceSlots[slot]);
        return *static_cast<T*>(AddService(slot, std::make_shared<T>()));
    }

    const std::vector<Node*>& Roots() const { return _roots; }

    /// Tells the components that the program lost or regained the player's attention.
    void SetPaused(bool paused);
    /// Tells the components, and asks the program's loop to end.
    void Quit();
    bool IsQuitting() const { return _quitting; }

private:
    friend class ActivationHold;
    friend class Component;
    friend class Node;
    friend class Scenes;

    static std::size_t NewServiceSlot();
    void* AddService(std::size_t slot, std::shared_ptr<void> service);
    void List(Component& component);
    void RunStarts();
    void RunPhysics();
    void ForEachStarted(void (Component::*call)(), std::uint8_t unused);
    void MarkCallersStale();
    void DestroyDoomed();
    void DestroyRoots(bool keptToo);
    void Tell(const std::function<void(Component&)>& call);

    std::vector<Node*> _roots;
    std::vector<Ref<Component>> _running;
    /// For each per-frame call, the running components whose class has it, in `_running`'s order: most
    /// components have none of them, and the walk over all of them each step costs.
    struct Callers {
        std::vector<Ref<Component>> Components;
        bool Stale = true;
    };
    std::array<Callers, 3> _callers;
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _held;
    std::vector<Ref<Node>> _doomed;
    /// In the order in which they were made, so that they go in the reverse order, each with its slot.
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> _services;
    /// Each slot's service, or nothing.
    std::vector<void*> _serviceSlots;
    /// Whether a component has stopped running since `_running` was last pruned.
    bool _runningShrank = false;
    double _physicsDebt = 0;
    int _holds = 0;
    bool _rightToLeft = false;
    bool _paused = false;
    bool _quitting = false;
};

/// The first component of that type on an active node, or nothing.
template <class T>
T* FindObject(bool includeInactive = false) {
    for (const Node* root : World::Current().Roots()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        if (T* found = root->GetInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjects(bool includeInactive = false) {
    std::vector<T*> found;
    for (const Node* root : World::Current().Roots()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        const auto below = root->GetAllInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

/// The first node of that name, active or not, or nothing.
Node* FindNode(std::string_view name);

}  // namespace engine
