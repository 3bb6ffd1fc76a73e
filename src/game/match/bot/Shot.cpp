/*
 * Works out the strength of a bot's shot, and gives a readable form of it.
 */
#include "game/match/bot/Shot.h"

namespace Pelvar {

float Shot::DragLength(Vec2 puck, Vec2 hole) const {
    // The pull lies between 1 and 12. A striker 7.5 from the hole and a puck 3.75 from it give
    // 7.25 * 0.7, about 5.1.
    return (std::min(Distance(hole, StrikerPosition) / 15, 1.0f) * 9.5f + 2.5f) *
           (std::min(Distance(hole, puck) / 7.5f, 1.0f) * 0.6f + 0.4f);
}

std::string Shot::ToString() const {
    return fmt::format(
        "StrikerPosition: ({:.2f}, {:.2f})\nAimpoint: ({:.2f}, {:.2f})\nScore: {}\nPuckId: {}\nHoleId: {}\n"
        "IsHorizontal: {}",
        StrikerPosition.x, StrikerPosition.y, Aimpoint.x, Aimpoint.y, Score, PuckId, HoleId, IsHorizontal);
}

}  // namespace Pelvar
