#pragma once

#include "game/match/discs/PuckDisc.h"

namespace Pelvar {

/// One of the lesson's three pucks. It falls as soon as it touches a pocket.
class PuckTutorial : public PuckDisc {
public:
    using PuckDisc::PuckDisc;

    /// The lesson has brought it onto the board.
    bool IsOnBoard = false;

    /// Slides to its spot, over whatever is in the way.
    void MovePuck();
    /// Flies the scored puck to that element.
    void AnimateToUI(const Node& holder, Action arrived) {
        FlyTo(holder.WorldRect().Center(), std::move(arrived));
    }
    void ResetHasFallen() { HasFallen = false; }

    void FixedUpdate() override { DetectRest(); }
    void OnTriggerStay(const Collision& collision) override;

protected:
    void OnWallHit() override;
    void OnPuckHit() override;

private:
    void DropPuck(Hole& pocket, float seconds);
};

}  // namespace Pelvar
