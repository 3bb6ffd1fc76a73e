/*
 * Searches for shots by trying every standing puck against every pocket. For each pair, Search
 * works out where the striker must touch the puck, sweeps directions back from there to the base
 * line, and keeps the best free spot. The pair is then scored by how clear and how straight it is,
 * and Calculate sorts the results. All casts run against one set of still colliders taken at the
 * start of the call.
 */
#include "game/match/bot/PuckAiCalculator.h"

#include "engine/physics/StillColliders.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/Hole.h"
#include "game/match/discs/StrikerDisc.h"
#include "game/match/discs/TargetPuck.h"

namespace Pelvar::PuckAiCalculator {
namespace {

constexpr int Directions = 30;
constexpr float PathLength = 35;
constexpr float StrikerRadius = StrikerDisc::Radius();
constexpr LayerMask PuckLayer = MaskOf(Layers::Puck);

/// Anticlockwise, from 0 up to 360.
float AngleBetween(Vec2 from, Vec2 to) {
    // The arc tangent gives -180 to 180; negative values are moved up a full turn, so -90 becomes
    // 270.
    const float degrees = std::atan2(Cross(from, to), Dot(from, to)) * RadiansToDegrees;
    return degrees < 0 ? degrees + 360 : degrees;
}

/// One place on the base line from which the striker could reach a puck.
struct Approach {
    Vec2 Spot;
    /// From the puck towards the spot.
    Vec2 Direction;
    /// At the puck, between the pocket and the spot: 180 for a straight shot.
    float Angle = 0;
    int Blockers = 0;

    // Blockers count before straightness: 150 degrees with a clear way beats 180 with one puck in
    // it.
    bool IsBetterThan(const Approach& other) const {
        if (Blockers != other.Blockers) return Blockers < other.Blockers;
        return std::abs(180 - Angle) < std::abs(180 - other.Angle);
    }
};

class Search {
public:
    Search(Vec2 high, Vec2 low, bool isHorizontal)
        : _high(high), _low(low), _isHorizontal(isHorizontal), _pucks(PuckLayer) {}

    /// Leaves the ids of the shot to the caller.
    std::optional<Shot> Evaluate(const TargetPuck& puck, Vec2 pocket) {
        const float puckRadius = puck.Radius() * TargetPuck::PuckScale;
        const Vec2 fromPocket = puck.Position() - pocket;
        const Vec2 away = fromPocket.Normalized();
        // The striker's centre at contact lies behind the puck by both radii, on the line from the
        // pocket. With the pocket at (0, 0), the puck at (3, 4) and radii adding up to 1, that is
        // (3.6, 4.8).
        const Vec2 aim = puck.Position() + away * (puckRadius + StrikerRadius);
        const auto best = BestApproach(puck, -away, aim);
        if (!best) return std::nullopt;

        // The puck's own way is checked from the pocket with the puck's radius, and ends one
        // radius short of its centre.
        const int inTheWay = CountBlockers(puck, pocket, puckRadius, away, fromPocket.Length() - puckRadius);
        // A clear, straight shot scores 1, as both directions agree. One puck in the striker's way
        // brings that to -0.5, one in the puck's way to 0. An approach at 90 degrees or less costs
        // 5 more, because the striker would have to come from the pocket's side.
        const float score = -static_cast<float>(inTheWay) - (best->Angle <= 90 ? 5.0f : 0.0f) -
                            1.5f * static_cast<float>(best->Blockers) + Dot(away, best->Direction);
        return Shot{
            .StrikerPosition = best->Spot, .Aimpoint = aim, .Score = score, .IsHorizontal = _isHorizontal};
    }

private:
    std::optional<Approach> BestApproach(const TargetPuck& puck, Vec2 toPocket, Vec2 aim) {
        const float first = AngleBetween(toPocket, _high - puck.Position());
        const float second = AngleBetween(toPocket, _low - puck.Position());
        std::optional<Approach> best;
        for (int i = 0; i < Directions; ++i) {
            // Both ends of the range are tried. Between 100 and 245 degrees, the 30 directions are
            // 5 degrees apart.
            const float angle = Lerp(std::min(first, second), std::max(first, second),
                                     static_cast<float>(i) / (Directions - 1));
            const Vec2 direction = toPocket.Rotated(angle);
            const auto spot = Intersection(_isHorizontal, aim, aim + direction * PathLength, _high, _low);
            // Drops directions that miss the base line between its limits, and spots where the
            // striker would not fit beside the pucks.
            if (!spot || !IsFree(*spot)) continue;

            const Approach approach{*spot, direction, angle,
                                    CountBlockers(puck, aim, StrikerRadius, direction, PathLength)};
            // On a tie the earlier direction stays.
            if (!best || approach.IsBetterThan(*best)) best = approach;
        }
        return best;
    }

    // A cast of no length tests the spot itself, with a tenth of the radius as margin.
    bool IsFree(Vec2 spot) const { return _pucks.CountHits(spot, 1.1f * StrikerRadius, {}, 0) == 0; }

    int CountBlockers(const TargetPuck& target, Vec2 from, float radius, Vec2 direction,
                      float distance) const {
        // The target is left out of the count, since the striker's path starts in contact with it.
        return _pucks.CountHits(from, radius, direction, distance, &target.GetNode());
    }

    Vec2 _high;
    Vec2 _low;
    bool _isHorizontal;
    /// Nothing moves during a search, which casts thousands of times.
    StillColliders _pucks;
};

}  // namespace

void Calculate(const std::vector<Ref<Hole>>& holes, const std::vector<Ref<TargetPuck>>& pucks,
               Vec2 sliderLimitFirst, Vec2 sliderLimitSecond, bool isHorizontal,
               std::vector<Shot>& shotsInfos) {
    shotsInfos.clear();
    // Made anew for each call, because the pucks have moved since the last one.
    Search search(sliderLimitFirst, sliderLimitSecond, isHorizontal);
    for (int p = 0; p < std::ssize(pucks); ++p) {
        const TargetPuck& puck = *pucks[p];
        if (puck.IsQueen() && puck.HasFallen) continue;
        for (int h = 0; h < std::ssize(holes); ++h) {
            auto shot = search.Evaluate(puck, holes[h]->Position());
            if (!shot) continue;
            // The last of the other pucks does not count until the queen is down.
            if (puck.IsQueen() && pucks.size() <= 2) shot->Score += 5;
            // These are places in the lists passed in, so they hold only while those lists keep
            // their order.
            shot->PuckId = p;
            shot->HoleId = h;
            shotsInfos.push_back(*shot);
        }
    }
    // Stable, so shots with equal scores stay in the order of pucks and then pockets.
    std::ranges::stable_sort(shotsInfos, std::greater(), &Shot::Score);
}

std::optional<Vec2> Intersection(bool isHorizontal, Vec2 point1, Vec2 point2, Vec2 sliderLimitFirst,
                                 Vec2 sliderLimitSecond) {
    if (point2.x == point1.x) return std::nullopt;
    const float slope = (point2.y - point1.y) / (point2.x - point1.x);
    if (isHorizontal) {
        // A line parallel to the base line never crosses it, and the division below would be by
        // zero.
        if (slope == 0) return std::nullopt;
        // From (0, 0) through (1, -2) the slope is -2, so a base line at y = -6 is met at x = 3.
        const float x = point1.x + (sliderLimitFirst.y - point1.y) / slope;
        if (x < sliderLimitSecond.x || x > sliderLimitFirst.x) return std::nullopt;
        return Vec2{x, sliderLimitFirst.y};
    }
    // For an upright base line x is known and y is sought, so a slope of zero is fine here.
    const float y = point1.y + (sliderLimitFirst.x - point1.x) * slope;
    if (y < sliderLimitSecond.y || y > sliderLimitFirst.y) return std::nullopt;
    return Vec2{sliderLimitFirst.x, y};
}

}  // namespace Pelvar::PuckAiCalculator
