#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {

/// The phase before the first shot, in which the master's player may spend powder to make the board more
/// slippery for everyone. It ends by starting play on every device.
class PowderSystem final : public Component {
public:
    static constexpr int MaxUses = 3;

    /// Starts the phase on the master, whose player has that many uses in stock.
    void BeginPowder(int usesInStock);
    void Skip();
    /// What one use does to the discs.
    static void LowerDrag();

    void Awake() override;
    void Update() override;

private:
    // Remote calls
    void CallPowderDisplay();
    void ForceBeginGame();
    void Tap(int uses, const hosted::CallInfo& call);
    void RPCSkip();

    void ShowBottle();
    void ShowUsesLeft() const;
    void CallCloudMethod(int retriesLeft);

    Element<CanvasGroup> BackgroundShade{this, "PowderShade"};
    Element<engine::Label> Label{this, "PowderLabel"};
    Element<engine::Label> UsesText{this, "PowderUses"};
    /// What only the master sees: the bottle, its markers and rings, and the skip button.
    Element<Node> PowderHolder{this, "PowderHolder"};
    Element<Node> _bottle{this, "PowderBottle"};
    Element<Button> SkipButton{this, "SkipPowder"};
    /// The plate that holds the label and the timer.
    Element<Node> TimerBG{this, "PowderTimerBG"};
    Element<Image> Timer{this, "PowderTimer"};
    Elements<Node> BottleLevels{this, "BottleLevel*"};
    Elements<Node> UsesDisplay{this, "UseMarker*"};

    Ref<hosted::NetworkView> _view;
    Tween _countdown;
    int _usesNum = 0;
    int tapsNum = 0;
    /// The taps sent from this device, which alone are paid for here.
    int _tapsHere = 0;
    bool _displayed = false;
    bool _usedUp = false;
    bool _CanTap = false;
    bool hasSkippedBefore = false;
};

}  // namespace Pelvar
