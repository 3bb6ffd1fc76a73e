#pragma once

#include "game/foundation/Prelude.h"

namespace engine {
class Camera;
}

namespace Pelvar {

/// Widens the view while an aiming finger rests near the left or right edge of the screen.
class EdgeZoom {
public:
    /// Call each physics step of a drag, with the finger's screen x and the camera's size at rest.
    void Follow(Camera& camera, float restSize, float touchX);
    void ZoomIn(Camera& camera, float restSize);

private:
    void ZoomOut(Camera& camera, float restSize);

    float _zoomOutTime = 0;
    bool _zoomedOut = false;
};

}  // namespace Pelvar
