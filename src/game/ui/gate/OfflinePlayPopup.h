#pragma once

#include <functional>

#include "engine/gui/Widgets.h"
#include "game/foundation/MatchKinds.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// What the popups that bar the way into the game share: a no-connection panel with a retry, and the games
/// that need no connection.
class OfflinePlayPopup : public Component {
public:
    /// Starts a match of that kind on this device, or returns false while the tutorial is due first. The room
    /// sets it at start-up.
    static inline std::function<bool(GameplayState)> StartOnDevice;

    void ShowOfflinePanel() { Show(*_offlineHolder); }

    /// Both lead to the tutorial while that is unfinished.
    void OfflineCPU();
    void OfflineLocal();
    void TryConnectionAgian();

    void Awake() override;

protected:
    /// Slides that panel in, in place of any other.
    void Show(Node& holder);
    void Hide(Node& holder);
    virtual void Retry() = 0;

private:
    Element<Node> _panels{this, "GatePanels"};
    Element<Image> _vignette{this, "Vignette"};
    Element<Node> _blur{this, "GateBlur"};
    Elements<Node> _holders{this, "GateHolders/*"};
    Element<Node> _offlineHolder{this, "OfflineHolder"};
    Element<Button> _offlineLocalButton{this, "OfflineLocalButton"};
    Element<Button> _offlineCPUButton{this, "OfflineCPUButton"};
    Element<Button> _offlineRetryButton{this, "OfflineRetryButton"};
    Ref<Node> _shown;
};

}  // namespace Pelvar
