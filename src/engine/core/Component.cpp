/*
 * Brings a component in line with two switches, its own and its node's. `Refresh` compares them
 * with the state last reported and makes the calls that are due, waking the component before it is
 * first enabled. `Retire` makes the closing calls. Steps and delayed calls go to the scheduler
 * under the component's lifetime.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Scheduler& Schedule() {
    return World::Current().Service<Scheduler>();
}

// Keeps the list from growing with every step ever started.
std::vector<Job>& Pruned(std::vector<Job>& jobs) {
    std::erase_if(jobs, [](const Job& job) { return !job; });
    return jobs;
}

void StopAll(std::vector<Job>& jobs) {
    for (const Job& job : jobs) job.Stop();
    jobs.clear();
}

}  // namespace

void Component::SetActive(bool active) const {
    _node->SetActive(active);
}

std::string Component::TypeName() const {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    const std::string_view full = name ? name.get() : typeid(*this).name();
    // The search for the last colon starts at the first '<', so `a::Box<b::Item>` gives
    // `Box<b::Item>`. Without a colon, npos + 1 is 0 and the whole name stays.
    return std::string(full.substr(full.rfind(':', full.find('<')) + 1));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_node) {
        _node->ComponentsChanged();
        Refresh();
    }
}

Job Component::StartStep(Step step) {
    if (!_node->ActiveInHierarchy()) {
        Log::Warning("A step cannot start on " + _node->Path() + ", which is switched off");
        return {};
    }
    return Schedule().Start(Life(), std::move(step), Pruned(_steps));
}

void Component::StopAllSteps() {
    StopAll(_steps);
}

Job Component::Invoke(float delay, Action action) {
    return Schedule().Delay(Life(), delay, std::nullopt, std::move(action));
}

Job Component::InvokeRepeating(float delay, float interval, Action action) {
    return Schedule().Delay(Life(), delay, interval, std::move(action));
}

void Component::Refresh() {
    World& world = World::Current();
    if (!_node->ActiveInHierarchy()) {
        StopAllSteps();
    } else if (world._holds > 0 && !_running) {
        // While activation is held, the component is only noted in the world, and none of its
        // calls are made here.
        world._held.emplace_back(this);
        return;
    } else if (!std::exchange(_awake, true)) {
        RunLogged([this] { Awake(); });
    }

    // Read afresh, since `Awake` may have switched the component or its node off.
    const bool run = _enabled && _node->ActiveInHierarchy();
    // The flag changes before the handler runs, so a nested `Refresh` does not repeat the call.
    if (std::exchange(_running, run) == run) return;
    if (run)
        world.List(*this);
    else
        world._runningShrank = true;
    RunLogged([this, run] { run ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
    if (std::exchange(_enabled, false) && _node) _node->ComponentsChanged();
    if (std::exchange(_running, false)) {
        World::Current()._runningShrank = true;
        RunLogged([this] { OnDisable(); });
    }
    // Only a component that was awake gets `OnDestroy`. Setting the flag also keeps a later
    // `Refresh` from waking a retired one.
    if (std::exchange(_awake, true)) RunLogged([this] { OnDestroy(); });
}

}  // namespace engine
