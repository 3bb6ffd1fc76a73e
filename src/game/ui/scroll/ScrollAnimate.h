#pragma once

#include <vector>

#include "game/ui/scroll/ObjectType.h"
#include "game/ui/scroll/RefreshLoad.h"

namespace Pelvar {

/// Ties nodes to the position of its node's scroll view, counted in units from the top, and lets the list be
/// pulled to refresh. Attributes: `scrollTo`, `range`, `threshold`, `refreshSize`; each `<Item>` is an
/// `ObjectType`.
class ScrollAnimate : public Component {
public:
    RefreshLoad PullToRefresh{this};

    /// Ends a running refresh.
    void HideLoading() { PullToRefresh.TriggerLoad(false); }

    void Configure(const Attributes& attributes) override;
    void OnEnable() override { StartStep(Init()); }

private:
    Step Init();
    void ScrollUpdate();

    Element<ScrollView> _scrollRect{this, "."};
    std::vector<ObjectType> _transitionObjects;
    Vec2 _range;
    float _defaultNormalizedPos = 1;
};

}  // namespace Pelvar
