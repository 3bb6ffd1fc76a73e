/*
 * Queues pointer changes and hands them out one edge at a time, while wheel, text and key input is
 * gathered whole. `Feed` puts each change into two readers, because frames and physics steps read
 * at their own pace and must not use up each other's edges. `BeginFrame` advances the frame reader
 * and moves the gathered keys from `Fed` to `Seen`, which the getters read until the next call.
 */
#include "engine/core/Input.h"

#include "engine/core/InputState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void TouchReader::Feed(Change change, Vec2 position) {
    // Positions are absolute, so of a run of moves only the last is kept, and `Advance` still gets
    // the full delta from it.
    if (change == Change::Move && !_fed.empty() && _fed.back().What == Change::Move) _fed.pop_back();
    _fed.push_back({change, position});
}

void TouchReader::Advance() {
    // Edges and delta last for one call; position and `Down` carry over.
    _touch = {.Position = _touch.Position, .Down = _touch.Down};
    while (!_fed.empty()) {
        const auto [change, position] = _fed.front();
        _fed.pop_front();
        if (change == Change::Move) {
            _touch.Delta = position - _touch.Position;
            // With the finger down at (0, 0), moves to (3, 0) and (5, 0) and a release give a
            // delta of (5, 0) in one call and `Ended` in the next.
            _touch.Position = position;
            // The end of a drag is seen with the finger still down, and the release after it.
            if (_touch.Down && _touch.Delta != Vec2{}) return;
        } else if (change == Change::Press) {
            _touch = {.Position = position, .Down = true, .Began = true};
            return;
        } else if (_touch.Down) {
            // Reached only with the finger down: a cancel that follows a release sets nothing, and
            // the loop goes on to the next change.
            _touch.Down = false;
            (change == Change::Release ? _touch.Ended : _touch.Cancelled) = true;
            return;
        }
    }
}

void InputState::BeginFrame() {
    FrameTouch.Advance();
    Seen = std::exchange(Fed, {});
}

namespace Input {
namespace {

InputState& State() {
    return World::Current().Service<InputState>();
}

void Feed(TouchReader::Change change, Vec2 position = {}) {
    State().FrameTouch.Feed(change, position);
    State().PhysicsTouch.Feed(change, position);
}

}  // namespace

const Touch& GetTouch() {
    return (Time::InPhysicsStep() ? State().PhysicsTouch : State().FrameTouch).Current();
}
float Wheel() {
    return State().Seen.Wheel;
}
const std::vector<KeyStroke>& KeyStrokes() {
    return State().Seen.Strokes;
}
bool BackReleased() {
    return State().Seen.Back;
}

void PressPointer(Vec2 position) {
    Feed(TouchReader::Change::Press, position);
}
void MovePointer(Vec2 position) {
    Feed(TouchReader::Change::Move, position);
}
void ReleasePointer() {
    Feed(TouchReader::Change::Release);
}
void CancelPointer() {
    Feed(TouchReader::Change::Cancel);
}
void TurnWheel(float notches) {
    State().Fed.Wheel += notches;
}

void PressKey(Key key, bool shift) {
    // Escape is also queued as a stroke below, so it shows up in both `BackReleased` and
    // `KeyStrokes`.
    State().Fed.Back |= key == Key::Escape;
    State().Fed.Strokes.push_back({.Code = key, .Shift = shift});
}

void TypeText(std::string text) {
    if (!text.empty()) State().Fed.Strokes.push_back({.Text = std::move(text)});
}

}  // namespace Input
}  // namespace engine
