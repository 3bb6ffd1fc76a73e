#pragma once

#include "engine/physics/Collider.h"
#include "game/foundation/Prelude.h"

/// The board's measures and physics, in world units about its centre. The board art is drawn to the same
/// ones.
namespace Pelvar::BoardNumbers {

constexpr float Size = 30;
/// From the centre to the inner face of a wall.
constexpr float WallFace = 13.5f;
constexpr float WallThickness = 4;

constexpr float PocketOffset = 12.3f;
constexpr float PocketRadius = 1.2f;
constexpr float PocketTriggerRadius = 0.6f;
/// A disc falls when its centre is nearer than this to a pocket's.
constexpr float PocketReach = 0.9f;

constexpr float BaseLine = 10.5f;
constexpr float BaseLineEnd = 9.35f;
/// Where the striker waits, off the board, between two seats' turns.
constexpr float OutOfBoundsBase = 16.5f;
constexpr float SliderTrack = 17.2f;
constexpr float KnobRadius = 1.35f;
constexpr float KnobTouchRadius = 2.1f;
/// The camera stands this far from the centre, towards the seat at the bottom of the screen.
constexpr float CameraOffset = 1.5f;

constexpr float StrikerScale = 0.8f;
constexpr float StrikerColliderRadius = 1.25f;
constexpr float StrikerTouchRadius = 2.2f;
constexpr float StrikerMass = 2;
constexpr float StrikerDrag = 1.2f;
constexpr float StrikerAngularDrag = 1;

constexpr float PuckScale = 1.1f;
constexpr float PuckColliderRadius = 0.7f;
constexpr float PuckMass = 2;
constexpr float PuckDrag = 1.5f;

constexpr PhysicsMaterial DiscMaterial{.Friction = 0, .Bounciness = 0.9f};
constexpr PhysicsMaterial WallMaterial{.Friction = 0, .Bounciness = 0};

// The formation is laid out for pucks of scale `FormationScale`, in a holder that is off centre.

/// At this pitch the pucks all but touch. With wider gaps a break runs down one row and leaves the rest
/// lying.
constexpr float FormationPitch = 1.826f;
constexpr float FormationScale = 1.3f;
constexpr Vec2 PucksHolder{0, 3.8f};
constexpr float GatherSeconds = 0.6f;

}  // namespace Pelvar::BoardNumbers
