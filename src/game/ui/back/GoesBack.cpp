#include "engine/gui/Widgets.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {
namespace {

/// Makes the button on its node go back, as a close button does.
class GoesBack : public Component {
public:
    void Awake() override {
        _button->OnClick.Add(*this, [] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
            BackManager::Instance().Back();
        });
    }

private:
    Element<Button> _button{this, "."};
};

REGISTER_COMPONENT(GoesBack);

}  // namespace
}  // namespace Pelvar
