#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Looks at the board from its node's position, turned by its node's rotation.
class Camera : public Component {
public:
    /// The first active camera, or nothing. Without one the board is drawn as a new camera at the origin
    /// would.
    static Camera* Main();
    /// From world units to screen units, through the main camera.
    static Matrix MainView();

    /// Half the screen's height in world units. The default fits a board 30 wide.
    float OrthographicSize = DefaultSize;

    Matrix View() const;
    Vec2 WorldToScreen(Vec2 point) const { return View() * point; }
    Vec2 ScreenToWorld(Vec2 point) const { return View().Inverse() * point; }

private:
    static constexpr float DefaultSize = 27.5f;
};

}  // namespace engine
