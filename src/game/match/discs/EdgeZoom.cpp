/*
 * Widens the camera's view once a finger has stayed in a side band of the screen, and narrows it
 * after the finger has been away for a while. One timer serves both ways, rising in the band and
 * running down outside it.
 */
#include "game/match/discs/EdgeZoom.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float Band = Screen::Width / 9;

void ZoomTo(Camera& camera, float size) {
    Tweens::Value(camera, camera.OrthographicSize, size, 0.15f, [&camera](float value) {
        camera.OrthographicSize = value;
    }).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace

void EdgeZoom::Follow(Camera& camera, float restSize, float touchX) {
    if (touchX <= Band || touchX >= Screen::Width - Band) {
        if (!_zoomedOut && _zoomOutTime >= 0.3f) {
            ZoomOut(camera, restSize);
        } else {
            _zoomOutTime += Time::Delta();
        }
    } else if (_zoomedOut && _zoomOutTime > 0) {
        _zoomOutTime -= Time::Delta();
    } else {
        // Also reached while the view is at rest; then it only clears the timer, so that brief
        // visits to the band do not add up.
        ZoomIn(camera, restSize);
    }
}

void EdgeZoom::ZoomOut(Camera& camera, float restSize) {
    ZoomTo(camera, restSize + 5.5f);
    _zoomedOut = true;
    _zoomOutTime = 0.5f;
}

void EdgeZoom::ZoomIn(Camera& camera, float restSize) {
    if (std::exchange(_zoomedOut, false)) ZoomTo(camera, restSize);
    _zoomOutTime = 0;
}

}  // namespace Pelvar
