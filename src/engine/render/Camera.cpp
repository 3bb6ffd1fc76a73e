/*
 * Finds the camera through which the board is seen and builds its matrix from world to screen
 * units. The camera found is kept in the world and looked up again once it is gone or inactive.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct MainCamera {
    Ref<Camera> Found;
};

Matrix ViewFrom(Vec2 position, float degrees, float orthographicSize) {
    const float scale = Screen::Height / 2 / orthographicSize;
    // Applied from right to left: the camera's position moves to the origin, the world turns
    // against the camera and scales, and the result shifts to the screen's middle.
    return Matrix::From(Screen::Size / 2, -degrees, {scale, scale}) * Matrix{.Origin = -position};
}

}  // namespace

Camera* Camera::Main() {
    Ref<Camera>& camera = World::Current().Service<MainCamera>().Found;
    if (!camera || !camera->GetNode().ActiveInHierarchy()) camera = FindObject<Camera>();
    return camera.Get();
}

Matrix Camera::MainView() {
    const Camera* camera = Main();
    return camera ? camera->View() : ViewFrom({}, 0, DefaultSize);
}

Matrix Camera::View() const {
    return ViewFrom(GetNode().Position(), GetNode().Rotation(), OrthographicSize);
}

}  // namespace engine
