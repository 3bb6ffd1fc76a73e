#pragma once

#include <deque>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

/// The finger as one reader sees it. Frames and physics steps each have their own, so neither misses an edge.
class TouchReader {
public:
    enum class Change { Press, Move, Release, Cancel };

    void Feed(Change change, Vec2 position = {});
    /// Takes in the next press, the next release, or the movement up to it.
    void Advance();
    const Touch& Current() const { return _touch; }

private:
    struct Fed {
        Change What;
        Vec2 Position;
    };

    std::deque<Fed> _fed;
    Touch _touch;
};

/// The state behind `Input`. Only the world advances it.
struct InputState {
    struct Keys {
        std::vector<KeyStroke> Strokes;
        float Wheel = 0;
        bool Back = false;
    };

    void BeginFrame();

    TouchReader FrameTouch;
    TouchReader PhysicsTouch;
    Keys Fed;
    Keys Seen;
};

}  // namespace engine
