#pragma once

#include <optional>
#include <vector>

#include "game/match/bot/Shot.h"

namespace Pelvar {

class Hole;
class TargetPuck;

/// The search for shots, on the physics scene of the moment. The first limit is the end of the base line with
/// the larger coordinate.
namespace PuckAiCalculator {

/// Refills `shotsInfos` with at most one shot for each puck and pocket, best first.
void Calculate(const std::vector<Ref<Hole>>& holes, const std::vector<Ref<TargetPuck>>& pucks,
               Vec2 sliderLimitFirst, Vec2 sliderLimitSecond, bool isHorizontal,
               std::vector<Shot>& shotsInfos);

/// Where the line through the two points crosses the base line, if it does so between the limits.
std::optional<Vec2> Intersection(bool isHorizontal, Vec2 point1, Vec2 point2, Vec2 sliderLimitFirst,
                                 Vec2 sliderLimitSecond);

}  // namespace PuckAiCalculator
}  // namespace Pelvar
