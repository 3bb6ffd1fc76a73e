#pragma once

#include "game/ui/gate/OfflinePlayPopup.h"

namespace Pelvar {

/// Reports, in the start-up scene, that the game data could not be loaded. Its layout is "ui/no-connection".
class PreloginNoConnectionCheckPopup : public OfflinePlayPopup {
private:
    void Retry() override;
};

}  // namespace Pelvar
