#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/PlacedShape.h"

class b2Body;
class b2World;

namespace engine {

class Rigidbody;

/// Mirrors the enabled colliders into Box2D before each step, and the outcome back after it. The components
/// hold the truth, so game code can change them at any time.
class PhysicsWorld : public Object {
public:
    /// One enabled collider.
    struct Entry {
        Collider* Source = nullptr;
        Node* Owner = nullptr;
        Ref<Rigidbody> Mover;
        /// The node's `ComponentsVersion` when it was last looked through for a `Rigidbody`.
        std::optional<std::uint32_t> MoverSought;
        b2Body* Body = nullptr;
        PlacedShape Placed;
        std::optional<std::uint32_t> PlacedVersion;
        bool Teleported = true;
        /// The shape of the body's fixture, which it has only while it is solid.
        std::optional<Shape> Fixture;

        /// Catches up with the node's transform.
        const PlacedShape& Place();
    };

    /// Box2D's settings for every step.
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;
    /// Slower impacts do not bounce.
    static constexpr float BounceThreshold = 0.3f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld& Current();

    void Add(Collider& collider);
    void Remove(const Collider& collider);
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return _entries; }

    std::array<LayerMask, 32> LayerMeets;

private:
    class Listener;

    /// Two colliders that touch. `Normal` and `RelativeVelocity` are as the first sees them.
    struct Contact {
        Ref<Collider> First;
        Ref<Collider> Second;
        bool IsTrigger = false;
        Vec2 Normal;
        Vec2 RelativeVelocity;

        bool Joins(const Contact& other) const;
    };
    using Handler = void (Component::*)(const Collision&);

    void Simulate(float seconds);
    void Push(Entry& entry);
    void PushFixture(Entry& entry);
    static void Pull(Entry& entry);
    bool Meet(const Entry& a, const Entry& b) const;
    /// Refills `touching`.
    void FindTouching(std::vector<Contact>& touching) const;
    void ReportContacts();
    static void Deliver(const Contact& contact, Handler solid, Handler trigger);

    std::unique_ptr<Listener> _listener;
    std::unique_ptr<b2World> _world;
    std::vector<std::unique_ptr<Entry>> _entries;
    /// The solid contacts that came about during the last step, in order.
    std::vector<Contact> _struck;
    std::vector<Contact> _touching;
    /// Used only while the contacts are reported.
    std::vector<Contact> _entered;
    std::vector<Contact> _open;
};

}  // namespace engine
