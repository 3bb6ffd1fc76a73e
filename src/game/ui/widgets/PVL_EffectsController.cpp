#include "engine/gui/Widgets.h"
#include "game/foundation/StoredSettings.h"

namespace Pelvar {
namespace {

/// Shows its node only while effects are on or, with `highQuality="false"`, only while they are off.
class PVL_EffectsController : public Component {
public:
    void Configure(const Attributes& attributes) override {
        _isHighQuality = attributes.Flag("highQuality", true);
    }
    // Not in `Start`, which a node that is switched off at once never reaches.
    void Awake() override {
        StoredSettings::OnUpdateEffects.Add(*this, [this] { Apply(); });
    }
    void OnEnable() override { Apply(); }

private:
    void Apply() { SetActive(StoredSettings::EffectsEnabled() == _isHighQuality); }

    bool _isHighQuality = true;
};
REGISTER_COMPONENT(PVL_EffectsController);

}  // namespace
}  // namespace Pelvar
