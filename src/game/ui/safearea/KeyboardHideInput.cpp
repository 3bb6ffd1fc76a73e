/*
 * Checks once a frame whether the keyboard is up for this field and shifts the affected nodes when
 * that changes. OnEnable records where they rest, LateUpdate starts Lift or puts them back, and
 * Place counts each shift from the recorded positions, so that shifts never add up.
 */
#include "engine/core/Screen.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/GameStatics.h"
#include "hosted/device/OnScreenKeyboard.h"

namespace Pelvar {
namespace {

/// On an input field: lifts the nodes that `AffectedObjects` names above the on-screen keyboard.
class KeyboardHideInput : public Component {
public:
    void OnEnable() override {
        // Positions are recorded once. Later enablings keep them.
        if (_orignalPositions.size() == _affectedObjects.size()) return;
        _orignalPositions.clear();
        for (const Ref<Node>& node : _affectedObjects) _orignalPositions.push_back(node->AnchoredPosition());
    }

    void OnDisable() override {
        // Forgetting the state lets the next enabling see a visible keyboard as a change and lift
        // again.
        _open = false;
        Place(0);
    }

    void LateUpdate() override {
        const bool open = hosted::OnScreenKeyboard::IsVisible() && _inputField->IsFocused();
        // Stores the new state and compares the old one, so the rest runs only on a change.
        if (std::exchange(_open, open) == open) return;
        GameStatics::GeneralDebugLogger.Log(open ? "Keyboard Opened" : "Keyboard Closed");
        // A Lift that is still waiting would otherwise raise the nodes after the keyboard has
        // closed.
        StopAllSteps();
        if (open) {
            StartStep(Lift());
        } else {
            Place(0);
        }
    }

private:
    static float Covered() { return hosted::OnScreenKeyboard::Height + 10; }

    // On a screen 1000 high this waits until the covered height, margin included, reaches 150, and
    // looks again every third frame.
    Step Lift() {
        // A low keyboard is still sliding in.
        while (Covered() < 0.15f * Screen::Height) co_await Frames(3);
        Place(Covered());
    }

    void Place(float offset) {
        for (std::size_t i = 0; i < _orignalPositions.size(); ++i) {
            if (_affectedObjects[i])
                _affectedObjects[i]->SetAnchoredPosition(_orignalPositions[i] + Vec2{0, offset});
        }
    }

    Element<InputField> _inputField{this, "."};
    Elements<Node> _affectedObjects{this, "AffectedObjects", Presence::Optional};
    std::vector<Vec2> _orignalPositions;
    bool _open = false;
};

REGISTER_COMPONENT(KeyboardHideInput);

}  // namespace
}  // namespace Pelvar
