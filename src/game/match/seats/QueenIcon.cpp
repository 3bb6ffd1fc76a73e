/*
 * Slides and fades the queen's icon out, in as pending at partial alpha, or to full alpha with a
 * short pulse once scored.
 */
#include "game/match/seats/QueenIcon.h"

#include "engine/tween/Tweens.h"

namespace Pelvar {

void AnimateQueenIcon(CanvasGroup& icon, bool status, bool scored, bool forceOn) {
    Node& node = icon.GetNode();
    // This stops the icon's own tweens only. The node's are stopped in the first two branches,
    // while a scored queen may finish a slide already under way.
    Tweens::Kill(icon);
    if (!status) {
        Tweens::Kill(node);
        // A pulse cut short would otherwise leave her enlarged.
        node.SetLocalScale(1);
        node.SetAnchoredPosition({});
        Tweens::AnchorMoveY(node, -40, 0.5f);
        Tweens::Fade(icon, 0, 0.3f);
    } else if (!scored) {
        Tweens::Kill(node);
        node.SetAnchoredPosition({0, -60});
        Tweens::AnchorMoveY(node, 0, 0.3f).SetEase(Ease::InOutSine);
        Tweens::Fade(icon, 0.65f, 0.3f);
    } else {
        // She may be covered before she was ever shown as pending.
        if (forceOn || !Tweens::IsTweening(node)) node.SetAnchoredPosition({});
        Tweens::Fade(icon, 1, 0.1f);
        Sequence(icon).Append(Tweens::Scale(node, 1.5f, 0.2f)).Append(Tweens::Scale(node, 1, 0.2f));
    }
}

}  // namespace Pelvar
