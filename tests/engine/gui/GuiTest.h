/*
 * Gives GUI tests a world to show layout markup in, and finds nodes by name to measure or tap
 * them. Show and the pointer helpers each run a frame, so what a test reads next already follows
 * from the input.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.Min.x << ' ' << rect.Min.y << ' ' << rect.Max.x << ' ' << rect.Max.y;
}

// Compares the two opposite corners, each to within 0.01, so float rounding passes; the casts let
// tests write whole numbers.
MATCHER_P4(Covers, left, bottom, right, top, "") {
    const Rect wanted{{float(left), float(bottom)}, {float(right), float(top)}};
    return Distance(arg.Min, wanted.Min) < 0.01f && Distance(arg.Max, wanted.Max) < 0.01f;
}

class GuiTest : public testing::Test {
protected:
    /// Shows the elements on a new canvas.
    Node& Show(const std::string& elements) {
        Layout::Define("screen", "<Layout><Canvas>" + elements + "</Canvas></Layout>");
        Node& root = Layout::Instantiate("screen");
        _world.RunFrame();
        return root;
    }

    template <class T>
    static T& The(std::string_view name) {
        // Both lookups are dereferenced, so the name must belong to a node with a T.
        return *Ref<T>(Ref<Node>(FindNode(name))->Get<T>());
    }
    static Rect RectOf(std::string_view name) { return Ref<Node>(FindNode(name))->WorldRect(); }

    void Press(Vec2 point) {
        Input::PressPointer(point);
        _world.RunFrame();
    }
    void Move(Vec2 point) {
        Input::MovePointer(point);
        _world.RunFrame();
    }
    void Release() {
        Input::ReleasePointer();
        _world.RunFrame();
    }
    void Tap(std::string_view name) {
        Press(RectOf(name).Center());
        Release();
    }

    World _world;
};

}  // namespace engine
