/*
 * Keeps tween factories by trigger name and runs one at a time.
 */
#include "engine/tween/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void Animator::Define(std::string trigger, std::function<Tween()> play) {
    _animations.insert_or_assign(std::move(trigger), std::move(play));
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto animation = _animations.find(trigger);
    if (animation == _animations.end())
        return Log::Error(GetNode().Path() + " has no animation " + std::string(trigger));
    // The old tween stops first, so it cannot disturb the pose that the new one sets.
    _playing.Kill();
    _playing = animation->second();
}

}  // namespace engine
