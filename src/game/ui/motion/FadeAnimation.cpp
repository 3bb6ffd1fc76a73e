/*
 * Changes the alpha of a set of graphics, either at once or through tweens that start together.
 * FadeAll, SetFade and their WithInactive forms collect their targets through GraphicsIn, which
 * drops the tagged nodes, while FadeFromPresent takes a ready list and tests each tag itself. The
 * set is fixed when the call is made, so graphics added later are not part of a running fade.
 */
#include "game/ui/motion/FadeAnimation.h"

#include "engine/gui/Graphic.h"
#include "engine/tween/Tweens.h"

namespace Pelvar::FadeAnimation {
namespace {

// The tag counts for its own node only, so graphics on untagged children of a tagged node still
// fade.
bool MayFade(const Tinted* target) {
    return target->GetNode().Tag != DontFadeTag;
}

std::vector<Graphic*> GraphicsIn(const Ref<Node>& root, bool includeInactive) {
    if (!root) return {};
    std::vector<Graphic*> graphics = root->GetAllInChildren<Graphic>(includeInactive);
    std::erase_if(graphics, std::not_fn(MayFade));
    return graphics;
}

Sequence FadeGraphics(const Ref<Node>& root, float to, float duration, bool includeInactive) {
    if (!root) return {};
    const Sequence sequence(*root);
    for (Graphic* graphic : GraphicsIn(root, includeInactive))
        sequence.Insert(0, Fade(*graphic, to, duration));
    return sequence;
}

}  // namespace

Tween Fade(Tinted& graphic, float to, float duration) {
    return Tweens::Tint(graphic, graphic.GetColor().WithAlpha(to), duration);
}

Sequence FadeAll(Ref<Node> root, float to, float duration) {
    return FadeGraphics(root, to, duration, false);
}

Sequence FadeAllWithInactive(Ref<Node> root, float to, float duration) {
    return FadeGraphics(root, to, duration, true);
}

void SetFade(Ref<Node> root, float to) {
    for (Graphic* graphic : GraphicsIn(root, false)) graphic->SetAlpha(to);
}

void SetFadeWithInactive(Ref<Node> root, float to) {
    for (Graphic* graphic : GraphicsIn(root, true)) graphic->SetAlpha(to);
}

Sequence FadeFromPresent(const Node& owner, const std::vector<Tinted*>& targets, float to, float duration) {
    const Sequence sequence(owner);
    for (Tinted* target : targets) {
        if (!MayFade(target)) continue;
        // The colour is read while the sequence is built, and each step writes it back with a new
        // alpha, so a tint changed during the fade is overwritten.
        const Color from = target->GetColor();
        sequence.Insert(0, Tweens::Value(*target, from.a, to, duration,
                                         [target, from](float a) { target->SetColor(from.WithAlpha(a)); }));
    }
    return sequence;
}

}  // namespace Pelvar::FadeAnimation
