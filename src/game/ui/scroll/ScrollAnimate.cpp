/*
 * Passes the content's offset to the animated entries and to the refresh gesture. Each enabling
 * starts Init, which waits a frame, sets the scroll position, prepares the entries and then
 * listens for scrolling.
 */
#include "game/ui/scroll/ScrollAnimate.h"

namespace Pelvar {

REGISTER_COMPONENT(ScrollAnimate);

void ScrollAnimate::Configure(const Attributes& attributes) {
    _defaultNormalizedPos = attributes.Number("scrollTo", _defaultNormalizedPos);
    _range = attributes.Vector("range");
    PullToRefresh.Threshold = attributes.Number("threshold", PullToRefresh.Threshold);
    PullToRefresh.MaxSize = attributes.Number("refreshSize", PullToRefresh.MaxSize);
    for (const Attributes& item : attributes.Items()) _transitionObjects.emplace_back(item);
}

Step ScrollAnimate::Init() {
    // By then the screen has been filled and laid out.
    co_await NextFrame();
    _scrollRect->SetVerticalPosition(_defaultNormalizedPos);
    for (ObjectType& entry : _transitionObjects) entry.Init(GetNode(), _range);
    PullToRefresh.Init();
    // Init runs on every enabling, so the handler is replaced rather than added once more.
    _scrollRect->OnValueChanged.Replace(*this, [this](Vec2) { ScrollUpdate(); });
}

void ScrollAnimate::ScrollUpdate() {
    // Goes below zero when the list is pulled down past its top, which matches the negative
    // threshold.
    const float scroll = _scrollRect->Content().AnchoredPosition().y;
    for (const ObjectType& entry : _transitionObjects) entry.Update(scroll);
    PullToRefresh.Update(scroll);
}

}  // namespace Pelvar
