#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"

namespace Pelvar {

/// A full-screen panel that slides up over the tabs and turns the top bar into a back bar. It is closed
/// while its node is off. Its layout starts from the `LevelTwoPanel` piece.
class PVL_LevelTwoPanel : public Component {
public:
    /// Raised at the start of a show and at the end of a hide.
    Event<> OnPanelShow;
    Event<> OnPanelHide;

    /// Opens the panel and pushes its own back handler. `onCompleteCallback` runs when it has slid in,
    /// `backCallback` when it has slid out again.
    void Show(Action onCompleteCallback = {}, Action backCallback = {});
    /// For the back handler. To close the panel from code, call `BackManager::Back`.
    void Hide(Action backCallback = {});
    void ResetScroll();

    bool IsShowing() const { return _isShowing; }
    void SetIsShowing(bool showing);

    /// Reads `scrollTo`, the position that `ScrollRect` opens at.
    void Configure(const Attributes& attributes) override;
    void OnEnable() override { ResetScroll(); }

protected:
    Element<ScrollView> ScrollRect{this, "ScrollRect", Presence::Optional};
    float DefaultNormalizedPosition = 1;

private:
    Tween SlideBetween(float fromY, float toY, float seconds);

    BackLock _slideLock;
    Tween _slide;
    bool _isShowing = false;
    bool _isHiding = false;
};

}  // namespace Pelvar
