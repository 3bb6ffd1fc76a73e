#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Named animations of a node, of which one plays at a time.
class Animator : public Component {
public:
    /// `play` sets the first pose and returns the tween. It may use anything on or below this node.
    void Define(std::string trigger, std::function<Tween()> play);
    /// Stops the animation that is playing and starts that one.
    void SetTrigger(std::string_view trigger);

    void OnDisable() override { _playing.Kill(); }

private:
    std::map<std::string, std::function<Tween()>, std::less<>> _animations;
    Tween _playing;
};

}  // namespace engine
