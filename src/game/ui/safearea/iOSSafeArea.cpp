#include "engine/gui/Widgets.h"
#include "game/ui/safearea/NotchManager.h"

namespace Pelvar {
namespace {

/// Keeps its full-screen node below the notch. "MarginUp", if there is one, fills the band; the other sides
/// never have one.
class iOSSafeArea : public Component {
public:
    void Awake() override {
        NotchManager::OnUpdateNotch().Add(*this, [this] { FixSize(); });
        NotchManager::OnUpdateNotch()();
    }
    void OnEnable() override { FixSize(); }

private:
    void FixSize() {
        if (GetNode().ActiveInHierarchy()) StartStep(Fit());
    }

    Step Fit() {
        co_await NextFrame();
        const Vec2 inset = NotchManager::NotchSizeMaxScaled();
        GetNode().SetOffsets(NotchManager::NotchSizeMinScaled(), inset);
        if (!_marginUp) co_return;
        _marginUp->SetAnchoredPosition({0, -inset.y});
        _marginUp->SetActive(-inset.y > 0.1f);
    }

    Element<Node> _marginUp{this, "MarginUp", Presence::Optional};
};

REGISTER_COMPONENT(iOSSafeArea);

}  // namespace
}  // namespace Pelvar
