#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/Prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace Pelvar {

class Board;

/// A disc is two objects: a body for the physics, and a display that carries the sprites and follows it.
struct DiscParts {
    Node& Body;
    Rigidbody& Mover;
    CircleCollider& Collider;
    Node& Display;
    SpriteRenderer& Face;
    SpriteRenderer& Highlight;
    SpriteRenderer& Shadow;

    /// At the middle of side 0's base line.
    static DiscParts MakeStriker(const Board& board);
    /// At the board's centre.
    static DiscParts MakePuck(const Board& board, std::string name, std::string tag);
};

/// The tint of a disc in a pocket.
constexpr Color SunkColor{126 / 255.0f, 125 / 255.0f, 125 / 255.0f, 1};

/// How long a disc of that speed takes to fall into a pocket.
constexpr float FallSeconds(float speed) {
    return 0.1f + 0.25f * (1 - std::min(speed / 65, 1.0f));
}

/// Whether a peer could honestly have reported a fall of that length.
constexpr bool IsFallTime(float seconds) {
    return seconds > 0 && seconds <= FallSeconds(0);
}

/// Call once a frame. Takes the display that share of the way to its body for each physics step's time.
void FollowBody(Node& display, const Rigidbody& body, float share);
/// Light and shadow keep their direction on the screen, however the disc or the camera is turned.
void FaceCamera(Node& node);

}  // namespace Pelvar
