/*
 * Keeps Box2D in step with the nodes: each step pushes the enabled colliders into it, lets it run,
 * pulls the outcome back and then tells components which contacts began, lasted or ended. Solid
 * colliders have fixtures, and Box2D reports their hits to `Listener` while it runs; triggers have
 * none, so `FindTouching` measures them itself. Handlers are called last, when no loop over the
 * entries is running. The placement version and `Teleported` in an entry tell a move made by game
 * code from one made by Box2D.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

/// Box2D keeps this much room around a box, so solids that are no further apart still touch.
constexpr float Skin = b2_polygonRadius;

b2Vec2 ToBox2D(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}

// The pointer is the one that `Add` stored. It stays valid as `_entries` grows, because each entry
// has its own place on the heap.
const PhysicsWorld::Entry& EntryOf(b2Fixture* fixture) {
    return *reinterpret_cast<const PhysicsWorld::Entry*>(fixture->GetBody()->GetUserData().pointer);
}

PhysicsMaterial MaterialOf(b2Fixture* fixture) {
    return EntryOf(fixture).Source->Material.value_or(PhysicsMaterial{});
}

void Tell(const Ref<Collider>& collider, const Ref<Collider>& other, Vec2 normal, Vec2 relativeVelocity,
          void (Component::*handler)(const Collision&)) {
    // Contacts are delivered from stored lists, so an earlier handler may have left either ref
    // empty.
    if (!collider || !other) return;
    const Collision collision{other->GetNode(), normal, relativeVelocity};
    const auto& components = collider->GetNode().Components();
    // By index, because a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.IsActiveAndEnabled()) RunLogged([&] { (component.*handler)(collision); });
    }
}

}  // namespace

class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return _world.Meet(EntryOf(a), EntryOf(b)); }

    void BeginContact(b2Contact* contact) override {
        const Entry& first = EntryOf(contact->GetFixtureA());
        const Entry& second = EntryOf(contact->GetFixtureB());
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D is locked while it steps, so the hit is only noted here. Its normal runs from A to
        // B and is turned round: if the first moves at (5, 0) into a second that stands still to
        // its right, the normal is (-1, 0) and the relative velocity (-5, 0), read before the
        // solver answers this contact.
        _world._struck.push_back(
            {first.Source, second.Source, false, -FromBox2D(manifold.normal),
             FromBox2D(second.Body->GetLinearVelocity() - first.Body->GetLinearVelocity())});
    }

    // Box2D calls this for a touching pair before solving it, so a changed material counts without
    // a new fixture. Friction mixes as the root of the product, 0.4 and 0.9 giving 0.6; of two
    // bouncinesses the larger wins.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const PhysicsMaterial first = MaterialOf(contact->GetFixtureA());
        const PhysicsMaterial second = MaterialOf(contact->GetFixtureB());
        contact->SetFriction(b2MixFriction(first.Friction, second.Friction));
        contact->SetRestitution(b2MixRestitution(first.Bounciness, second.Bounciness));
        contact->SetRestitutionThreshold(BounceThreshold);
    }

private:
    PhysicsWorld& _world;
};

// Queries call this between steps too. `Teleported` therefore stays set until `Push` clears it;
// without the flag, `Push` would find the version up to date and leave the body behind.
const PlacedShape& PhysicsWorld::Entry::Place() {
    const std::uint32_t version = Owner->PlacementVersion();
    if (PlacedVersion != version) {
        PlacedVersion = version;
        Placed = {Source->ScaledShape(), Owner->Position(), Vec2{1, 0}.Rotated(Owner->Rotation())};
        Teleported = true;
    }
    return Placed;
}

// The same pair may be recorded in either order, so the order is ignored; normals and velocities
// play no part.
bool PhysicsWorld::Contact::Joins(const Contact& other) const {
    return IsTrigger == other.IsTrigger && ((First == other.First && Second == other.Second) ||
                                            (First == other.Second && Second == other.First));
}

// `_listener` is declared before `_world` and so outlives it, as it must, because the world keeps
// a plain pointer to it.
PhysicsWorld::PhysicsWorld()
    : _listener(std::make_unique<Listener>(*this)), _world(std::make_unique<b2World>(b2Vec2{0, 0})) {
    LayerMeets.fill(AllLayers);
    // Box2D zeroes the velocity of a body it puts to sleep, and `Pull` would write that into the
    // `Rigidbody`.
    _world->SetAllowSleeping(false);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_listener.get());
    World::Current().PhysicsStepped.Add(*this, [this](float seconds) { Simulate(seconds); });
}

// Defined here, where `Listener` and `b2World` are complete types, as the deleters of their
// `unique_ptr`s need.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().Service<PhysicsWorld>();
}

void PhysicsWorld::Add(Collider& collider) {
    Entry& entry = *_entries.emplace_back(std::make_unique<Entry>(Entry{&collider, &collider.GetNode()}));
    b2BodyDef body;
    // Box2D sweeps fast dynamic bodies against static ones anyway, but against each other only if
    // one is a bullet. The body starts out static and without a fixture until `Push` sees to both.
    body.bullet = true;
    body.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
    entry.Body = _world->CreateBody(&body);
}

void PhysicsWorld::Remove(const Collider& collider) {
    const auto found = std::ranges::find(_entries, &collider, &Entry::Source);
    if (found == _entries.end()) return;
    // The body takes its fixture and contacts with it. The next report no longer finds them and
    // sends the exits, provided both refs still hold.
    _world->DestroyBody((*found)->Body);
    _entries.erase(found);
}

void PhysicsWorld::Simulate(float seconds) {
    for (const auto& entry : _entries) Push(*entry);
    _world->Step(seconds, VelocityIterations, PositionIterations);
    for (const auto& entry : _entries) Pull(*entry);
    // A collider without a body may ride on one that has just moved.
    for (const auto& entry : _entries) entry->Place();
    ReportContacts();
}

void PhysicsWorld::Push(Entry& entry) {
    b2Body& body = *entry.Body;
    const PlacedShape& placed = entry.Place();
    if (std::exchange(entry.Teleported, false)) {
        body.SetTransform(ToBox2D(placed.Centre), std::atan2(placed.Axis.y, placed.Axis.x));
    }
    // Most colliders have no body of their own: their components are looked through again only once they
    // change.
    if (const std::uint32_t components = entry.Owner->ComponentsVersion();
        !entry.Mover && entry.MoverSought != components) {
        entry.MoverSought = components;
        entry.Mover = entry.Owner->Get<Rigidbody>();
    }
    const Rigidbody* mover = entry.Mover.Get();
    // The type and the fixture come before the mass, because changing either can reset it. A body
    // with a frozen position is static and has no velocity, so `Pull` then writes zero into the
    // component.
    body.SetType(mover && !mover->FreezePosition ? b2_dynamicBody : b2_staticBody);
    PushFixture(entry);
    // Past this line the body is dynamic, so `mover` is not null.
    if (body.GetType() != b2_dynamicBody) return;

    // For a circle this gives the inertia of a solid disc: mass 2 and radius 0.5 make 2 * 0.25 / 2
    // = 0.25. An inertia of 0 means that contacts cannot turn the body.
    const float extent = placed.Form.HalfSize.SqrLength() + placed.Form.Radius * placed.Form.Radius;
    const b2MassData mass{mover->Mass, {0, 0}, mover->FreezeRotation ? 0 : mover->Mass * extent / 2};
    // Setting the same mass again would leave the body exactly as it is, at the price of a call that moves
    // its centre of mass and its velocity about it.
    if (body.GetMass() != mass.mass || body.GetInertia() != mass.I || body.GetLocalCenter() != mass.center)
        body.SetMassData(&mass);
    body.SetLinearDamping(mover->Drag);
    body.SetAngularDamping(mover->AngularDrag);
    body.SetLinearVelocity(ToBox2D(mover->Velocity));
    // Zero inertia would not stop a spin that the body already has, so a frozen rotation needs the
    // zero here as well.
    body.SetAngularVelocity(mover->FreezeRotation ? 0 : mover->AngularVelocity * DegreesToRadians);
}

void PhysicsWorld::PushFixture(Entry& entry) {
    const Shape& form = entry.Placed.Form;
    // A line, such as half size (1, 0) with radius 0, has no area and gets no fixture, just like a
    // trigger.
    const bool hasArea = form.Radius > 0 || (form.HalfSize.x > 0 && form.HalfSize.y > 0);
    const auto wanted = hasArea && !entry.Source->IsTrigger ? std::optional(form) : std::nullopt;
    // Destroying a fixture ends its contacts, so rebuilding an unchanged one would make them begin
    // anew at each step.
    if (wanted == entry.Fixture) return;

    entry.Fixture = wanted;
    if (b2Fixture* old = entry.Body->GetFixtureList()) entry.Body->DestroyFixture(old);
    if (!wanted) return;
    if (entry.Placed.IsCircle()) {
        b2CircleShape circle;
        circle.m_radius = form.Radius;
        // Density 0, because `Push` sets the mass itself.
        entry.Body->CreateFixture(&circle, 0);
    } else {
        b2PolygonShape box;
        box.SetAsBox(form.HalfSize.x, form.HalfSize.y);
        entry.Body->CreateFixture(&box, 0);
    }
}

void PhysicsWorld::Pull(Entry& entry) {
    Rigidbody* mover = entry.Mover.Get();
    if (!mover) return;
    const b2Body& body = *entry.Body;
    mover->Velocity = FromBox2D(body.GetLinearVelocity());
    mover->AngularVelocity = body.GetAngularVelocity() * RadiansToDegrees;

    // `Placed` still holds the centre from before the step, so it is read before the end of this
    // method overwrites it.
    mover->_stepFrom = entry.Placed.Centre;
    const Vec2 position = FromBox2D(body.GetPosition());
    if (position != entry.Placed.Centre) entry.Owner->SetPosition(position);
    if (mover->AngularVelocity != 0) entry.Owner->SetRotation(body.GetAngle() * RadiansToDegrees);
    // Read back from the node, because `SmoothPosition` compares the two exactly and would take
    // any rounding on the way for a teleport.
    mover->_stepTo = entry.Owner->Position();

    // The node has followed the body, which is no teleport.
    entry.PlacedVersion = entry.Owner->PlacementVersion();
    // With the version already taken over, `Place` returns these values as they are and leaves
    // `Teleported` unset.
    entry.Placed.Centre = position;
    entry.Placed.Axis = FromBox2D(body.GetTransform().q.GetXAxis());
}

// One side is not enough: if layer 1 lists layer 2 but 2 does not list 1, they pass through each
// other. Layers index a table of 32, so they run from 0 to 31.
bool PhysicsWorld::Meet(const Entry& a, const Entry& b) const {
    return (LayerMeets[a.Owner->Layer] & MaskOf(b.Owner->Layer)) &&
           (LayerMeets[b.Owner->Layer] & MaskOf(a.Owner->Layer));
}

// Box2D's own contacts date from before the bodies moved, so they are measured again.
void PhysicsWorld::FindTouching(std::vector<Contact>& touching) const {
    touching.clear();
    for (b2Contact* contact = _world->GetContactList(); contact; contact = contact->GetNext()) {
        const Entry& first = EntryOf(contact->GetFixtureA());
        const Entry& second = EntryOf(contact->GetFixtureB());
        if (!contact->IsTouching() || first.Placed.GapTo(second.Placed) > Skin) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        touching.push_back({first.Source, second.Source, false, -FromBox2D(manifold.normal)});
    }
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& trigger = *_entries[i];
        if (!trigger.Source->IsTrigger) continue;
        for (std::size_t j = 0; j < _entries.size(); ++j) {
            const Entry& other = *_entries[j];
            // Two triggers would come up twice: those at 2 and 5 are paired when `i` is 2 and
            // skipped when `i` is 5. This also keeps a trigger from meeting itself. A solid at a
            // lower index is not skipped, since the outer loop passes over solids.
            const bool seenAlready = j <= i && other.Source->IsTrigger;
            if (seenAlready || !(trigger.Mover || other.Mover) || !Meet(trigger, other)) continue;
            if (trigger.Placed.GapTo(other.Placed) <= 0)
                touching.push_back({trigger.Source, other.Source, true});
        }
    }
}

// `open` starts as what touched after the last step and gains whatever entered in this one; what
// is in it but no longer in `_touching` has ended. A body that strikes a wall and bounces off
// within one step is thus in `_struck` but not in `_touching`, and gets an enter and an exit in
// the same report.
void PhysicsWorld::ReportContacts() {
    const auto has = [](const std::vector<Contact>& contacts, const Contact& wanted) {
        return std::ranges::any_of(contacts, [&](const Contact& contact) { return contact.Joins(wanted); });
    };
    // The lists live on between steps, so that a step allocates nothing for them.
    std::vector<Contact>& entered = _entered;
    std::vector<Contact>& open = _open;
    entered.swap(_struck);
    _struck.clear();
    open.swap(_touching);
    FindTouching(_touching);
    // Triggers enter here, as they never reach `BeginContact`. So does a solid pair that Box2D has
    // long held to be touching but that has only now come within `Skin`.
    for (const Contact& contact : _touching) {
        if (!has(open, contact) && !has(entered, contact)) entered.push_back(contact);
    }

    for (const Contact& contact : entered) {
        Deliver(contact, &Component::OnCollisionEnter, &Component::OnTriggerEnter);
        if (!has(open, contact)) open.push_back(contact);
    }
    for (const Contact& contact : _touching) {
        // A fast body may be inside a trigger for one step only, so that step counts as a stay too.
        if (contact.IsTrigger || !has(entered, contact)) {
            Deliver(contact, &Component::OnCollisionStay, &Component::OnTriggerStay);
        }
    }
    for (const Contact& contact : open) {
        if (!has(_touching, contact))
            Deliver(contact, &Component::OnCollisionExit, &Component::OnTriggerExit);
    }
    entered.clear();
    open.clear();
}

void PhysicsWorld::Deliver(const Contact& contact, Handler solid, Handler trigger) {
    const Handler handler = contact.IsTrigger ? trigger : solid;
    Tell(contact.First, contact.Second, contact.Normal, contact.RelativeVelocity, handler);
    // The second collider sees the same contact from the other side, hence the signs. `Tell`
    // checks the refs afresh, after the first one's handlers have run.
    Tell(contact.Second, contact.First, -contact.Normal, -contact.RelativeVelocity, handler);
}

}  // namespace engine
