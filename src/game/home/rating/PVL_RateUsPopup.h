#pragma once

#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// Asks the player to rate the game. Rating or refusing stops it for good.
class PVL_RateUsPopup final : public PVL_LevelThreePanel {
public:
    /// Whether this visit to the home screen is a moment to ask.
    static bool IsDue();

    void Show();
    static void RateUs();

    void Awake() override;
    void Update() override;

private:
    Element<Button> RateUsButton{this, "RateUsButton"};
    Element<Button> LaterButton{this, "LaterButton"};
    Element<Button> NeverButton{this, "NeverButton"};
    Element<Node> SearchRadar{this, "SearchRadar"};
};

}  // namespace Pelvar
