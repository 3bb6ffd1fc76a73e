#include "game/ui/gate/PreloginNoConnectionCheckPopup.h"

#include "game/foundation/startup/LoadLoginScene.h"
#include "game/ui/loading/OverScenesElement.h"

namespace Pelvar {

REGISTER_COMPONENT(PreloginNoConnectionCheckPopup);

void PreloginNoConnectionCheckPopup::Retry() {
    // The overlay goes up first, so that a loading which fails at once can take it down again.
    OverScenesElement::Instance()->ShowLoading();
    LoadLoginScene::GetGameDataAndLoadLogin();
}

}  // namespace Pelvar
