#pragma once

#include "engine/gui/Widgets.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// Celebrates new VIP days: the player's picture turns from the normal frame to the VIP one.
class PVL_VIPReveal : public PVL_LevelThreePanel {
public:
    static constexpr float RevealDelay = 1.5f;
    static constexpr float RevealLength = 4;

    Element<PVL_PlayerPicture> OldPicture{this, "VIPRevealOld"};
    Element<PVL_PlayerPicture> NewPicture{this, "VIPRevealNew"};
    Element<Button> ContinueButton{this, "VIPRevealContinue"};

    /// For the signed-in player. The back key does nothing until the reveal has played.
    void Show();

private:
    Step Animate();
    /// The reveal itself, which the layout's pictures play.
    void Reveal();

    BackLock _revealLock;
};

}  // namespace Pelvar
