/*
 * Builds the pocket's shine, invisible at first, and defines the animation that lets it grow from
 * 0.6 to 1.3 while it fades out.
 */
#include "game/match/board/Hole.h"

#include "engine/tween/Tweens.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/board/Scenery.h"

namespace Pelvar {

void Hole::Awake() {
    SpriteRenderer& shine =
        AddPicture(GetNode(), "Shine", "board/shine", BoardNumbers::PocketRadius * 4, BoardOrder::Aim);
    shine.SetAlpha(0);
    Animator = GetNode().Add<engine::Animator>();
    Animator->Define("Shine", [this, &shine]() -> Tween {
        // A finished run leaves the shine transparent and enlarged, so both values are put back
        // before the tweens start.
        shine.SetAlpha(1);
        shine.GetNode().SetLocalScale(0.6f);
        return Sequence(*this)
            .Append(Tweens::Scale(shine.GetNode(), 1.3f, 0.6f).SetEase(Ease::OutCubic))
            .Join(Tweens::Fade(shine, 0, 0.6f).SetEase(Ease::InQuad));
    });
}

}  // namespace Pelvar
