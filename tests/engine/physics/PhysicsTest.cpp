/*
 * Checks bodies, contacts and casts by placing discs and walls in a world, running it for a set
 * time and reading positions, velocities or noted contacts. Discs have radius 0.5 and a material
 * that keeps their speed in a bounce, so outcomes can be worked out by hand. The cast tests don't
 * run the world at all: queries must follow scale, rotation and layer straight from the nodes.
 */
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StillColliders.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "is " << arg.x << ", " << arg.y;
    return Distance(arg, {static_cast<float>(x), static_cast<float>(y)}) < 0.02f;
}

/// Notes a node's contacts; a run of stays counts once.
struct Contacts : Component {
    std::vector<std::string> Seen;
    // Holds the latest hit only. The normal points from the other node towards this one, and the
    // velocity below is the other's as seen from this node.
    Vec2 Normal;
    Vec2 RelativeVelocity;
    Action OnEnter;

    void Note(const std::string& what, const Collision& collision) {
        const std::string line = what + " " + collision.Other.Name;
        // Drops a line equal to the last one only, so hit, touch, touch, part gives three lines,
        // and a touch after a part would be noted anew.
        if (Seen.empty() || Seen.back() != line) Seen.push_back(line);
    }
    void OnCollisionEnter(const Collision& collision) override {
        Note("hit", collision);
        Normal = collision.Normal;
        RelativeVelocity = collision.RelativeVelocity;
        // Runs last, so the contact is already noted when the handler changes or destroys a node.
        Call(OnEnter);
    }
    void OnCollisionStay(const Collision& collision) override { Note("touch", collision); }
    void OnCollisionExit(const Collision& collision) override { Note("part", collision); }
    void OnTriggerEnter(const Collision& collision) override { Note("enter", collision); }
    void OnTriggerStay(const Collision& collision) override { Note("stay", collision); }
    void OnTriggerExit(const Collision& collision) override { Note("exit", collision); }
};

class PhysicsTest : public testing::Test {
protected:
    static Node& Place(std::string name, Vec2 position) {
        Node& node = Node::Create(std::move(name));
        node.SetPosition(position);
        return node;
    }
    static Rigidbody& Disc(std::string name, Vec2 position, Vec2 velocity = {}) {
        Node& node = Place(std::move(name), position);
        node.Add<CircleCollider>(0.5f).Material = PhysicsMaterial{0, 1};
        node.Add<Contacts>();
        auto& body = node.Add<Rigidbody>();
        body.Velocity = velocity;
        return body;
    }
    static Node& Wall(float x) {
        // The box is 2 wide around x + 1, so its left face stands at x.
        Node& node = Place("wall", {x + 1, 0});
        node.Add<BoxCollider>(Vec2{2, 100});
        return node;
    }
    static Contacts& Of(const Rigidbody& body) { return *body.GetNode().Get<Contacts>(); }

    World world;
};

TEST_F(PhysicsTest, AFastDiscPassesItsMomentumToTheOneItHits) {
    Rigidbody& moving = Disc("moving", {-4.3f, 0});
    Rigidbody& resting = Disc("resting", {0, 0});
    moving.Mass = resting.Mass = 2;
    // Gives a speed of 180 / 2 = 90. The discs touch after 4.3 - 1 = 3.3, about 0.04 seconds in,
    // and with equal masses the whole velocity passes on.
    moving.AddImpulse({180, 0});
    world.RunFor(0.2);

    EXPECT_THAT(moving.Velocity, IsNear(0, 0));
    EXPECT_THAT(resting.Velocity, IsNear(90, 0));
    EXPECT_THAT(Of(resting).Normal, IsNear(1, 0));
    EXPECT_THAT(Of(resting).RelativeVelocity, IsNear(90, 0));
    EXPECT_THAT(Of(moving).Normal, IsNear(-1, 0));
}

TEST_F(PhysicsTest, ABounceLeavesNoStaleContactAndAVelocitySetInItHolds) {
    Wall(3);
    Rigidbody& disc = Disc("disc", {0, 0}, {20, 0});
    // Contact comes when the centre reaches 2.5. The handler's velocity must outlast the bounce
    // that set it off, and no touch may be noted once the disc moves away.
    Of(disc).OnEnter = [&disc] { disc.Velocity = {-5, 7}; };
    world.RunFor(0.5);

    EXPECT_THAT(Of(disc).Seen, ElementsAre("hit wall", "part wall"));
    EXPECT_THAT(disc.Velocity, IsNear(-5, 7));
}

TEST_F(PhysicsTest, DragStopsADiscAndWritingItsTransformTeleportsIt) {
    Rigidbody& disc = Disc("disc", {0, 0}, {10, 0});
    disc.Drag = 2;
    world.RunFor(5);
    // Drag slows the disc in proportion to its speed, so the way covered tends to 10 / 2 = 5.
    EXPECT_THAT(disc.GetNode().Position(), IsNear(5, 0));

    disc.GetNode().SetPosition({-20, 3});
    disc.FreezePosition = true;
    disc.Velocity = {10, 0};
    world.RunFor(0.2);
    EXPECT_THAT(disc.GetNode().Position(), IsNear(-20, 3));
}

TEST_F(PhysicsTest, TriggersAndLayersThatDoNotMeetStopNothing) {
    Place("zone", {3, 0}).Add<CircleCollider>(1).IsTrigger = true;
    Wall(6).Layer = 4;
    // Layer 4 now meets all but layer 0, where the disc is. The disc overlaps the zone while its
    // centre goes from 1.5 to 4.5, and would meet the wall at 5.5, but runs on to 10.
    Physics::SetLayerMeets(4, ~MaskOf(0));
    Rigidbody& disc = Disc("disc", {0, 0}, {10, 0});
    world.RunFor(1);

    EXPECT_THAT(Of(disc).Seen, ElementsAre("enter zone", "stay zone", "exit zone"));
    EXPECT_THAT(disc.Velocity, IsNear(10, 0));
}

TEST_F(PhysicsTest, AHandlerMaySwitchOffAndDestroyWhatItTouches) {
    Rigidbody& first = Disc("first", {0, 0}, {10, 0});
    Rigidbody& second = Disc("second", {2, 0});
    Of(first).OnEnter = [&] {
        first.GetNode().Get<Collider>()->SetEnabled(false);
        second.GetNode().Destroy();
    };
    world.RunFor(0.5);
    // A cast of no length is an overlap test; radius 50 takes in both discs, so finding nothing
    // means that both have left the physics.
    EXPECT_EQ(Physics::CircleCast({}, 50, {}, 0), std::nullopt);
}

TEST_F(PhysicsTest, CastsFindScaledAndTurnedCollidersWithoutAStep) {
    Node& disc = Disc("disc", {5, 0}).GetNode();
    disc.SetLocalScale(2);
    Node& wall = Wall(10);
    wall.Layer = 4;

    std::vector<CastHit> hits;
    Physics::CircleCastAll({0, 1}, 1, {3, 0}, 20, AllLayers, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Other, &disc);
    // The scaled disc has radius 1, so the centres stop 2 apart: with 1 of height between them, 5
    // - √3 = 3.268. The normal is (-√3, 1) / 2, and the wall stops the circle at 10 - 1 = 9.
    EXPECT_THAT(hits[0].Centroid, IsNear(3.268, 1));
    EXPECT_THAT(hits[0].Normal, IsNear(-0.866, 0.5));
    EXPECT_THAT(hits[0].Point, IsNear(4.134, 0.5));
    EXPECT_THAT(hits[1].Centroid, IsNear(9, 1));

    // A length of 3.2 is just under the 3.268 to contact. The vector still holds two hits, so the
    // call must also empty it.
    Physics::CircleCastAll({0, 1}, 1, {1, 0}, 3.2f, AllLayers, hits);
    EXPECT_THAT(hits, IsEmpty()) << "stops short";
    Physics::CircleCastAll({0, 1}, 1, {-1, 0}, 20, AllLayers, hits);
    EXPECT_THAT(hits, IsEmpty()) << "points away";
    EXPECT_EQ(Physics::CircleCast({3.1f, 0}, 1, {}, 0).value().Distance, 0) << "overlaps at the start";

    wall.SetRotation(90);
    // Turned by 90 about its centre, the wall reaches from -1 to 1 in height, so the circle stops
    // at 1 + 1 = 2.
    EXPECT_THAT(Physics::CircleCast({5, 9}, 1, {0, -1}, 20, MaskOf(4)).value().Centroid, IsNear(5, 2));
    EXPECT_EQ(Physics::OverlapPoint({5.9f, 0}), &disc);
    EXPECT_EQ(Physics::OverlapPoint({5.9f, 0}, MaskOf(4)), &wall);
    EXPECT_EQ(Physics::OverlapPoint({5, 1.1f}), nullptr);
}

// A search counts its hits from shapes gathered once, and must meet exactly what the casts of the world meet.
// The row comes first, so that the disc left out is not among the first four circles.
TEST_F(PhysicsTest, StillCollidersCountWhatTheCastsOfTheWorldHit) {
    for (int i = 0; i < 4; ++i) Disc("row" + std::to_string(i), {2.0f * static_cast<float>(i), -3});
    Node& disc = Disc("disc", {5, 0}).GetNode();
    disc.SetLocalScale(2);
    disc.SetRotation(30);
    Disc("other", {5, 3});
    Node& wall = Wall(10);
    wall.SetRotation(20);
    Node& elsewhere = Place("elsewhere", {0, 6});
    elsewhere.Add<CircleCollider>(1.0f);
    elsewhere.Layer = 4;

    struct Cast {
        Vec2 Origin;
        float Radius;
        Vec2 Direction;
        float Distance;
    };
    const Cast casts[] = {
        {{0, 1}, 1, {3, 0}, 20},
        {{0, 1}, 1, {1, 0}, 3.2f},
        {{0, 1}, 1, {-1, 0}, 20},
        {{3.1f, 0}, 1, {}, 0},
        {{5, 1.6f}, 0.1f, {}, 0},
        {{0, 3}, 0.5f, {1, 0.01f}, 4},
        {{0, 3}, 0.5f, {1, 0.01f}, 3.9f},
        {{0, 6}, 0.2f, {1, -1}, 30},
        {{20, 20}, 1, {}, 0},
        {{-2, -3}, 0.5f, {1, 0}, 10},
        {{-2, -3.4f}, 0.5f, {1, 0.5f}, 9},
    };
    for (const LayerMask layers : {AllLayers, MaskOf(0), MaskOf(4)}) {
        // Nothing moves after this, so the shapes gathered here still match what the world's casts
        // see.
        const StillColliders still(layers);
        for (const Cast& cast : casts) {
            std::vector<CastHit> hits;
            Physics::CircleCastAll(cast.Origin, cast.Radius, cast.Direction, cast.Distance, layers, hits);
            const auto count = static_cast<int>(hits.size());
            const auto withoutDisc =
                count - static_cast<int>(std::ranges::count(hits, &disc, &CastHit::Other));
            SCOPED_TRACE(testing::Message()
                         << "from " << cast.Origin.x << ", " << cast.Origin.y << " layers " << layers);
            EXPECT_EQ(still.CountHits(cast.Origin, cast.Radius, cast.Direction, cast.Distance), count);
            EXPECT_EQ(still.CountHits(cast.Origin, cast.Radius, cast.Direction, cast.Distance, &disc),
                      withoutDisc);
        }
    }
}

TEST_F(PhysicsTest, AColliderThatIsGivenABodyLaterMoves) {
    Node& node = Place("late", {0, 0});
    node.Add<CircleCollider>(0.5f);
    world.RunFor(0.1);
    // The collider has already been in a running world without a body; the one added now must take
    // it along, 10 * 0.5 = 5.
    node.Add<Rigidbody>().Velocity = {10, 0};
    world.RunFor(0.5);
    EXPECT_THAT(node.Position(), IsNear(5, 0));
}

}  // namespace
}  // namespace engine
