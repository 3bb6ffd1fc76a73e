#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Tinted.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/Prelude.h"

/// Fades of whole subtrees. An absent root gives an empty handle, and nodes tagged `DontFadeTag` are left
/// alone.
namespace Pelvar::FadeAnimation {

constexpr std::string_view DontFadeTag = "Don't Fade";

Tween Fade(Tinted& graphic, float to, float duration);

// The interface graphics on and below `root`.
Sequence FadeAll(Ref<Node> root, float to, float duration);
Sequence FadeAllWithInactive(Ref<Node> root, float to, float duration);
void SetFade(Ref<Node> root, float to);
void SetFadeWithInactive(Ref<Node> root, float to);

/// Fades the targets together, each from the colour it has now, whenever the sequence is played.
Sequence FadeFromPresent(const Node& owner, const std::vector<Tinted*>& targets, float to, float duration);

/// The components of one type, such as the board's sprites.
template <class T>
Sequence FadeAllGeneric(Ref<Node> root, float to, float duration, bool includeInactive = false) {
    if (!root) return {};
    const std::vector<T*> targets = root->GetAllInChildren<T>(includeInactive);
    return FadeFromPresent(*root, {targets.begin(), targets.end()}, to, duration);
}

template <class T>
Sequence FadeAllGenericWithInactive(Ref<Node> root, float to, float duration) {
    return FadeAllGeneric<T>(root, to, duration, true);
}

}  // namespace Pelvar::FadeAnimation
