// The three layer holders. They are kept together because each switches the canvases of those beneath it.

#include "game/foundation/StoredSettings.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"

namespace Pelvar {
namespace {

/// Pushes the screen's name or pops the newest, and tells the crash log which screen covers another.
void Record(std::vector<std::string>& order, const Component* opened, std::string_view crashKey) {
    // A close carries no name: it removes the newest entry, whichever screen closed. The number of
    // entries stays right if each open is matched by one close, but the names fit only if screens
    // close newest first.
    if (opened) {
        order.push_back(opened->GetNode().Name);
    } else if (!order.empty()) {
        order.pop_back();
    }
    // With A open the key is "none"; when B opens over it the key is "B"; when B closes it is
    // "none" again.
    InterfaceServices::Get().SetCrashKey(crashKey, order.size() >= 2 ? order.back() : "none");
}

template <class Screen>
bool AnyShowing(const Node& layer, std::string_view uncountedType) {
    // Asks the screens themselves instead of the recorded order, so a screen must have set its own
    // flag before this runs. The uncounted type is matched by its exact type name.
    return std::ranges::any_of(layer.GetAllInChildren<Screen>(true), [&](const Screen* screen) {
        return screen->IsShowing() && screen->TypeName() != uncountedType;
    });
}

/// With effects off, a layer that is covered is not drawn.
template <class Holder>
void SetCovered(bool covered) {
    if (const Ref<Holder> holder = Holder::Instance()) {
        // Only the canvas is switched, so the layer's nodes stay active. With effects on, the
        // canvas is enabled whatever `covered` says.
        holder->Canvas->SetEnabled(StoredSettings::EffectsEnabled() || !covered);
    }
}

}  // namespace

REGISTER_COMPONENT(PVL_LevelOneParent);
REGISTER_COMPONENT(PVL_LevelTwoParent);
REGISTER_COMPONENT(PVL_LevelThreeParent);

void PVL_LevelTwoParent::Start() {
    StoredSettings::OnUpdateEffects.Add(*this, [this] { CheckEffectsSettings(); });
    CheckEffectsSettings();
}

void PVL_LevelTwoParent::UpdateShowing(PVL_LevelTwoPanel* panel) {
    constexpr std::string_view CrashKey = "Level-Two-Panel";
    // Panels may be used in a scene without this layer. There is no order to keep then, so only
    // the crash key is reset.
    if (!Instance()) return InterfaceServices::Get().SetCrashKey(CrashKey, "none");
    Record(Instance()->_panelsOrder, panel, CrashKey);
    SetCovered<PVL_LevelOneParent>(Instance()->HasOpenPanels());
}

bool PVL_LevelTwoParent::CoversScreen() {
    return Instance() && Instance()->IsAnyShowing();
}

void PVL_LevelTwoParent::RefreshAnyShowing() {
    _isAnyShowing = AnyShowing<PVL_LevelTwoPanel>(GetNode(), "PVL_TournamentsPanel");
    // The blur needs both the setting and a counted panel: the tournaments panel alone leaves it
    // off.
    Blur->SetActive(StoredSettings::EffectsEnabled() && _isAnyShowing);
}

void PVL_LevelTwoParent::CheckEffectsSettings() {
    Blur->SetActive(false);
}

void PVL_LevelThreeParent::Start() {
    StoredSettings::OnUpdateEffects.Add(*this, [this] { CheckEffectsSettings(); });
    CheckEffectsSettings();
}

void PVL_LevelThreeParent::UpdateShowing(PVL_LevelThreePanel* popup) {
    constexpr std::string_view CrashKey = "Level-Three-Panel";
    if (!Instance()) return InterfaceServices::Get().SetCrashKey(CrashKey, "none");
    Record(Instance()->_panelsOrder, popup, CrashKey);
    // Taken from the recorded order, which a popup leaves when its slide-out starts. The layers
    // below are therefore drawn again while the last popup is still moving away.
    const bool covered = !Instance()->_panelsOrder.empty();
    SetCovered<PVL_LevelOneParent>(covered);
    SetCovered<PVL_LevelTwoParent>(covered);
}

bool PVL_LevelThreeParent::CoversScreen() {
    return Instance() && Instance()->IsAnyShowing();
}

void PVL_LevelThreeParent::RefreshAnyShowing() {
    _isAnyShowing = AnyShowing<PVL_LevelThreePanel>(GetNode(), "PVL_ExtraRewards");
    // While level two has a counted panel showing, opening or closing a popup leaves this blur
    // off.
    Blur->SetActive(StoredSettings::EffectsEnabled() && _isAnyShowing && !PVL_LevelTwoParent::CoversScreen());
}

void PVL_LevelThreeParent::CheckEffectsSettings() {
    Blur->SetActive(StoredSettings::EffectsEnabled() && _isAnyShowing);
}

}  // namespace Pelvar
