/*
 * Drives the frame and owns the roots, the services and the lists of components to call. RunFrame
 * fixes the order: clock, input, queued work, starts, physics, updates, delayed calls, steps, late
 * updates and drawing, with destruction and scene loading at the end. Calls into components and
 * events go through RunLogged. One world may exist at a time, and the rest of the engine reaches
 * it through Current.
 */
#include "engine/core/World.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/InputState.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

World* current = nullptr;

// After a stall the board runs slow for a moment instead of spending whole frames on catching up.
constexpr double LongestPhysicsDebt = 0.2;

}  // namespace

World::World() {
    if (current) throw std::logic_error("There is already a world");
    current = this;
}

World::~World() {
    // A dying object may ask for a singleton, which makes a new root.
    while (!_roots.empty()) DestroyRoots(true);
    Dispatcher::Discard();
    // Services die in the reverse of the order in which they were added, so one can still use
    // those that were there before it.
    while (!_services.empty()) {
        // Gone from its slot before it dies, as it would be in a world without it.
        const auto last = std::move(_services.back());
        _services.pop_back();
        _serviceSlots[last.first] = nullptr;
    }
    Dispatcher::Discard();
    // The clock is static and outlives the world, so without this the next world would begin at
    // the old time.
    Clock::Current() = {};
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("There is no world");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

std::size_t World::NewServiceSlot() {
    static std::atomic<std::size_t> slots = 0;
    return slots++;
}

void* World::AddService(std::size_t slot, std::shared_ptr<void> service) {
    // Slots are numbered for the whole process, so a world may fill a high one first; the gap
    // holds null.
    if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1);
    return _serviceSlots[slot] = _services.emplace_back(slot, std::move(service)).second.get();
}

void World::RunFrame(double seconds) {
    Scheduler& scheduler = Service<Scheduler>();
    Clock::Current().Advance(seconds);
    Service<InputState>().BeginFrame();
    Dispatcher::Drain();
    RunLogged(FrameBegan);
    RunStarts();
    Scenes::MarkStarted();
    RunPhysics();
    ForEachStarted(&Component::Update, Component::UnusedUpdate);
    scheduler.RunDelayedCalls();
    RunLogged(Updated);
    scheduler.RunSteps(StepPhase::AfterUpdate);
    ForEachStarted(&Component::LateUpdate, Component::UnusedLateUpdate);
    RunLogged(LateUpdated);
    RunLogged(Drawing);
    scheduler.RunSteps(StepPhase::EndOfFrame);
    DestroyDoomed();
    Scenes::LoadPending();
    RunLogged(FrameEnded);
}

void World::RunFor(double seconds) {
    // The small amount taken off absorbs rounding: 3.0000001 frames make 3, while 2.5 still make
    // 3.
    const auto frames = std::lround(std::ceil(seconds / FrameSeconds - 1e-3));
    for (long frame = 0; frame < frames; ++frame) RunFrame();
}

void World::List(Component& component) {
    // Queued even if already listed, because a component can stop before its start and be switched
    // on again. A double entry does no harm, as RunStarts skips what has started.
    if (!component._started) _unstarted.emplace_back(component);
    if (std::exchange(component._listed, true)) return;
    _running.emplace_back(component);
    MarkCallersStale();
}

void World::MarkCallersStale() {
    for (Callers& callers : _callers) callers.Stale = true;
}

void World::RunStarts() {
    // What a start switches on starts in this same pass.
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].Get();
        // The exchange stands last, so a component that is not running stays unstarted and can be
        // queued again. The flag is set before Start runs, so a Start that throws is not repeated.
        if (!component || !component->_running || std::exchange(component->_started, true)) continue;
        RunLogged([component] { component->Start(); });
    }
    _unstarted.clear();
    // Most frames nothing stops, and the walk over every running component is not needed.
    if (!std::exchange(_runningShrank, false)) return;
    const auto gone = std::erase_if(_running, [](const Ref<Component>& component) {
        // Sets _listed to match while deciding what goes; if it stayed true for a removed
        // component, List would not add it back.
        return !component || !(component->_listed = component->_running);
    });
    if (gone > 0) MarkCallersStale();
}

void World::RunPhysics() {
    Clock& clock = Clock::Current();
    if (clock.Delta <= 0) return;
    // The lower bound gives each frame in which game time moves at least one whole step, even if
    // the frame is shorter than a step. What is left over carries into the next frame.
    _physicsDebt = std::clamp<double>(_physicsDebt + clock.Delta, PhysicsSeconds, LongestPhysicsDebt);
    clock.InPhysicsStep = true;
    for (; _physicsDebt >= PhysicsSeconds - TimeTolerance; _physicsDebt -= PhysicsSeconds) {
        Service<InputState>().PhysicsTouch.Advance();
        RunLogged(PhysicsStepBegan);
        ForEachStarted(&Component::FixedUpdate, Component::UnusedFixedUpdate);
        RunLogged([this] { PhysicsStepped(PhysicsSeconds); });
    }
    clock.InPhysicsStep = false;
}

void World::ForEachStarted(void (Component::*call)(), std::uint8_t unused) {
    // The mask has one bit for each kind of call, and the bit's position picks the cached list: 4
    // gives index 2.
    Callers& callers = _callers[std::size_t(std::countr_zero(unused))];
    // Cleared before the walk, so that a component listed or opting out during it marks the list
    // for rebuilding next time.
    if (std::exchange(callers.Stale, false)) {
        callers.Components.clear();
        for (const Ref<Component>& listed : _running) {
            if (const Component* component = listed.Get(); component && !(component->_unused & unused))
                callers.Components.push_back(listed);
        }
    }
    const auto run = [&](Component* component) {
        // Checked for each component at its turn, since an earlier call in the same walk may have
        // stopped or destroyed it.
        if (!component || !component->_running || !component->_started || (component->_unused & unused))
            return;
        RunLogged([=] { (component->*call)(); });
        // A class that leaves the call out says so on its first one.
        if (component->_unused & unused) callers.Stale = true;
    };
    // Those listed during the walk come after the rest, as they do in `_running`.
    const std::size_t listed = _running.size();
    for (const Ref<Component>& component : callers.Components) run(component.Get());
    // Indexed, with the size read anew each time, because a call may add to _running and move its
    // storage.
    for (std::size_t i = listed; i < _running.size(); ++i) run(_running[i].Get());
}

void World::DestroyDoomed() {
    Service<Scheduler>().Sweep();
    // Last calls and destructors may doom further nodes; those land in the emptied list and get a
    // round of their own.
    while (!_doomed.empty()) {
        // Everything gets its last calls while everything else is still there.
        std::vector<Node*> dying;
        for (const Ref<Node>& node : std::exchange(_doomed, {})) {
            // A node whose parent is being destroyed too is left to that parent, so that it is not
            // deleted here as well.
            if (node && !(node->_parent && node->_parent->IsBeingDestroyed())) dying.push_back(node.Get());
        }
        for (Node* node : dying) node->Retire();

        std::vector<Ref<Node>> parents;
        for (Node* node : dying) {
            std::erase(node->Siblings(), node);
            ++Node::_treeVersion;
            if (node->_parent) node->_parent->MarkLayoutChanged();
            parents.emplace_back(std::exchange(node->_parent, nullptr));
            node->Expire();
        }
        // Steps whose owners have just expired are freed before the nodes are deleted, so that the
        // steps' locals can still reach the nodes' memory as they are destroyed.
        Service<Scheduler>().Sweep();
        for (Node* node : dying) delete node;
        // Parents are told after the deletions, and through a Ref, because a parent may itself be
        // gone by then.
        for (const Ref<Node>& parent : parents) {
            if (parent) parent->NotifyChildrenChanged();
        }
    }
}

void World::DestroyRoots(bool keptToo) {
    for (Node* root : _roots) {
        if (keptToo || !root->_keptAcrossScenes) root->Destroy();
    }
    DestroyDoomed();
}

void World::Tell(const std::function<void(Component&)>& call) {
    for (Component* component : FindObjects<Component>()) {
        if (component->_awake) RunLogged([&] { call(*component); });
    }
}

void World::SetPaused(bool paused) {
    // Components hear of a change only; setting the same state again does nothing.
    if (std::exchange(_paused, paused) == paused) return;
    Tell([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::Quit() {
    if (!std::exchange(_quitting, true)) Tell(&Component::OnApplicationQuit);
}

Node* FindNode(std::string_view name) {
    // Searches root by root in their order, so the first root with a match decides; null if no
    // root has one.
    for (Node* root : World::Current().Roots()) {
        if (Node* found = root->Find(name)) return found;
    }
    return nullptr;
}

}  // namespace engine
