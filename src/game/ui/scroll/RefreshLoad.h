#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The pull-to-refresh gesture of a `ScrollAnimate`. It is off without an element named "RefreshIndicator";
/// "RefreshSpace" is a spacer in the list that makes room for that.
class RefreshLoad {
public:
    explicit RefreshLoad(Component* owner);

    /// Raised once when a pull passes the threshold; answer it with `ScrollAnimate::HideLoading`.
    Event<> OnRefresh;
    /// The scroll value at which it fires: negative for a pull down past the top.
    float Threshold = -100;
    /// The indicator's height while loading.
    float MaxSize = 80;
    bool IsEnabled = true;

    void Init();
    void Update(float scroll);
    void TriggerLoad(bool status);

private:
    void ScaleDown(bool hide);
    void SetHeight(float height);
    void ShowSpace(bool shown);

    Element<Node> _target;
    Element<Node> _loadingSpace;
    bool _isTriggered = false;
    bool _initialized = false;
};

}  // namespace Pelvar
