#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Job.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Step.h"

namespace engine {

class Attributes;
class Node;
struct Collision;

/// A field that a layout file fills in; see `gui/Element.h`.
class Binding {
public:
    /// Looks for the field's target in or below `scope`. Returns what is wrong, or nothing.
    virtual std::string Bind(Node& scope) = 0;

protected:
    ~Binding() = default;
};

/// Behaviour attached to a node by `Node::Add`. The node is not known yet in the constructor: use `Awake`.
class Component : public Object {
public:
    Node& GetNode() const { return *_node; }
    /// Short for `GetNode().SetActive(...)`.
    void SetActive(bool active) const;
    /// The class's name without its namespace.
    std::string TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _running; }

    /// Runs the step to its first wait. It is stopped when the node is switched off or destroyed, and does
    /// not start on a node that is off.
    Job StartStep(Step step);
    void StopAllSteps();

    /// Delayed calls run on game time, also while the node is off.
    Job Invoke(float delay, Action action);
    Job InvokeRepeating(float delay, float interval, Action action);

    /// Reads the attributes of the layout element that made this component.
    virtual void Configure(const Attributes&) {}
    void AddBinding(Binding& binding) { _bindings.push_back(&binding); }
    const std::vector<Binding*>& Bindings() const { return _bindings; }

    /// Once, when the node is first active.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first per-frame call.
    virtual void Start() {}
    /// Before each physics step.
    virtual void FixedUpdate() { _unused |= UnusedFixedUpdate; }
    virtual void Update() { _unused |= UnusedUpdate; }
    virtual void LateUpdate() { _unused |= UnusedLateUpdate; }
    virtual void OnDisable() {}
    /// Only if `Awake` ran.
    virtual void OnDestroy() {}
    virtual void OnChildrenChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts of the node's colliders, delivered after the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerStay(const Collision&) {}
    virtual void OnTriggerExit(const Collision&) {}

private:
    friend class ActivationHold;
    friend class Node;
    friend class World;

    /// Makes the calls that bring the component in line with its own and its node's switches.
    void Refresh();
    void Retire();

    // The per-frame calls that the component's class leaves out: the world skips them after the first.
    static constexpr std::uint8_t UnusedFixedUpdate = 1;
    static constexpr std::uint8_t UnusedUpdate = 2;
    static constexpr std::uint8_t UnusedLateUpdate = 4;

    Node* _node = nullptr;
    std::vector<Binding*> _bindings;
    std::vector<Job> _steps;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _listed = false;
    std::uint8_t _unused = 0;
};

}  // namespace engine
