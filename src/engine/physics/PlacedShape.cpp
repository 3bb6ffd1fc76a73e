/*
 * Answers distance, overlap and cast questions about a circle or a rounded box by turning them
 * into the shape's own frame, where the box is centred and upright. A moving circle is treated as
 * a point and its radius added to the shape's. `Cast` and `IsReached` both rest on `RunTo`, so
 * they agree on what is hit. `StillColliders::Reached` repeats the arithmetic for circles, so a
 * change to it here must be made there too.
 */
#include "engine/physics/PlacedShape.h"

#include <limits>

namespace engine {
namespace {

// Stands for a miss: it loses each `std::min` to a real run and exceeds any finite `distance`.
constexpr float Never = std::numeric_limits<float>::infinity();

// Needs a unit axis. With axis (0, 1), the vector (0, 3) becomes (3, 0), and `OutOfFrame` turns it
// back.
Vec2 IntoFrame(Vec2 v, Vec2 axis) {
    return {Dot(axis, v), Cross(axis, v)};
}

Vec2 OutOfFrame(Vec2 v, Vec2 axis) {
    return axis * v.x + Vec2{-axis.y, axis.x} * v.y;
}

// A circle has half size 0, so its nearest point is the centre and the callers need no case for
// it.
Vec2 NearestInBox(Vec2 point, Vec2 half) {
    return {std::clamp(point.x, -half.x, half.x), std::clamp(point.y, -half.y, half.y)};
}

/// How far a ray from outside runs before it enters a circle about the origin.
float EnterCircle(Vec2 from, Vec2 direction, float radius) {
    // `along` is the way to the point nearest the centre, `aside` how far off the ray passes. From
    // (-5, 3) along (1, 0) with radius 5 they are 5 and -3, half the chord is 4, and the ray
    // enters after 1.
    const float along = -Dot(from, direction);
    const float aside = Cross(from, direction);
    const float halfChordSquared = radius * radius - aside * aside;
    return along <= 0 || halfChordSquared < 0 ? Never : along - std::sqrt(halfChordSquared);
}

/// The same for the nearer of the two flat sides of a rounded box that face along x.
float EnterSide(Vec2 from, Vec2 direction, Vec2 half, float radius) {
    // Also rules out a zero `direction.x`, by which the next line divides.
    if (from.x * direction.x >= 0) return Never;
    const float run = (std::abs(from.x) - half.x - radius) / std::abs(direction.x);
    return run >= 0 && std::abs(from.y + direction.y * run) <= half.y ? run : Never;
}

// The outline consists of four flat sides and four corner arcs, and the earliest entry wins.
// Swapping x and y lets `EnterSide` serve the other two sides.
float EnterRoundedBox(Vec2 from, Vec2 direction, Vec2 half, float radius) {
    const auto swapped = [](Vec2 v) { return Vec2{v.y, v.x}; };
    float run = std::min(EnterSide(from, direction, half, radius),
                         EnterSide(swapped(from), swapped(direction), swapped(half), radius));
    for (const Vec2 corner : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{-1, -1}}) {
        run = std::min(run, EnterCircle(from - half * corner, direction, radius));
    }
    return run;
}

}  // namespace

// Anywhere within the box itself this is minus the radius, however deep the point lies.
float PlacedShape::DistanceTo(Vec2 point) const {
    const Vec2 local = IntoFrame(point - Centre, Axis);
    return Distance(local, NearestInBox(local, Form.HalfSize)) - Form.Radius;
}

// Swaps the two at most once, as the call then finds a circle in `other`. Two boxes give `Never`,
// even if they overlap.
float PlacedShape::GapTo(const PlacedShape& other) const {
    if (other.IsCircle()) return DistanceTo(other.Centre) - other.Form.Radius;
    return IsCircle() ? other.GapTo(*this) : Never;
}

std::optional<float> PlacedShape::RunTo(Vec2 origin, float radius, Vec2 direction, float distance) const {
    const float reach = Form.Radius + radius;
    const Vec2 from = IntoFrame(origin - Centre, Axis);
    // A distance that is not a number counts as an overlap.
    if (!((from - NearestInBox(from, Form.HalfSize)).SqrLength() > reach * reach)) return 0.0f;
    const Vec2 heading = IntoFrame(direction, Axis);
    const float run =
        IsCircle() ? EnterCircle(from, heading, reach) : EnterRoundedBox(from, heading, Form.HalfSize, reach);
    if (run > distance) return std::nullopt;
    return run;
}

bool PlacedShape::IsReached(Vec2 origin, float radius, Vec2 direction, float distance) const {
    return RunTo(origin, radius, direction, distance).has_value();
}

std::optional<CastHit> PlacedShape::Cast(Vec2 origin, float radius, Vec2 direction, float distance) const {
    const std::optional<float> reached = RunTo(origin, radius, direction, distance);
    if (!reached) return std::nullopt;
    const float run = *reached;
    const Vec2 from = IntoFrame(origin - Centre, Axis);
    const Vec2 heading = IntoFrame(direction, Axis);
    const Vec2 at = from + heading * run;
    const Vec2 outward = (at - NearestInBox(at, Form.HalfSize)).Normalized();
    // With the centre inside the box there is no way outward, so the normal points back along the
    // cast.
    const Vec2 normal = outward == Vec2{} ? -direction : OutOfFrame(outward, Axis);
    const Vec2 centroid = origin + direction * run;
    return CastHit{nullptr, run, centroid, centroid - normal * radius, normal};
}

}  // namespace engine
