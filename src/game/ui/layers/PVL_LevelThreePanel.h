#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"

namespace Pelvar {

/// A popup whose body slides up over a dimmed background. It is closed while its node is off. Its layout
/// starts from the `LevelThreePopup` piece.
class PVL_LevelThreePanel : public Component {
public:
    Element<Image> Background{this, "Background"};
    Element<Node> Holder{this, "Holder"};
    bool UseBackgroundButton = false;

    /// `callBack` runs when the body has slid in. No back handler is pushed.
    void Show(Action callBack = {});
    /// The usual way in: `Show`, and let the back key and a tap on the dimmer run `close`, or `Hide` if
    /// that is empty. Does nothing while the popup is open.
    void ShowWithBack(Action close = {}, Action callBack = {});
    /// `callBack` runs when the body has slid out, before the node is switched off.
    void Hide(Action callBack = {});
    /// Makes the dimmer a button that runs `callback`, or goes back. It works from the end of the next show.
    void SetBackButton(Action callback = {});

    bool IsShowing() const { return _isShowing; }
    void SetIsShowing(bool showing);

protected:
    Button& BackgroundButton() const;

private:
    void Animate(float fromAlpha, float toAlpha, float fromY, float toY, Action done);
    void FinishHide();

    BackLock _slideLock;
    Tween _slide;
    std::vector<Action> _afterHide;
    bool _isShowing = false;
    bool _isHiding = false;
};

}  // namespace Pelvar
