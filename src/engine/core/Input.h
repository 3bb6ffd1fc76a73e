#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Escape,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    SelectAll,
    Copy,
    Cut,
    Paste
};

/// One typed text, or one key if `Text` is empty.
struct KeyStroke {
    std::string Text;
    Key Code = Key::Enter;
    bool Shift = false;
};

/// The one finger, in screen units.
struct Touch {
    Vec2 Position;
    /// Movement since the last look.
    Vec2 Delta;
    bool Down = false;
    bool Began = false;
    bool Ended = false;
    /// The touch went away without a release (focus was lost); `Ended` stays false.
    bool Cancelled = false;
};

namespace Input {

/// The finger as of this frame or, inside a physics step, as of this step. Each press and release is seen by
/// exactly one frame and one step, and never both by the same.
const Touch& GetTouch();
/// Wheel notches in this frame; up is positive.
float Wheel();
const std::vector<KeyStroke>& KeyStrokes();
/// True in the frame in which the back key was released.
bool BackReleased();

// Fed by the window or the driver, and seen from the next frame on.
void PressPointer(Vec2 position);
void MovePointer(Vec2 position);
void ReleasePointer();
void CancelPointer();
void TurnWheel(float notches);
/// `Key::Escape` is the back key, and is fed when it is released.
void PressKey(Key key, bool shift = false);
void TypeText(std::string text);

}  // namespace Input
}  // namespace engine
