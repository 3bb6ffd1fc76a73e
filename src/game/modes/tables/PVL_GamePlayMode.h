#pragma once

#include <memory>

#include "game/foundation/MatchKinds.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// Asks for the game type of an online match, and goes on to the table chooser.
class PVL_GamePlayMode final : public PVL_LevelThreePanel {
public:
    /// With a friend set, the game type goes on to the stake picker of a challenge instead, once.
    std::shared_ptr<PlayerMiniProfile> PlayerProfile;
    bool IsChallenge = false;

    /// Set `MatchInHand::GameMode` first. `callback` runs when the popup has slid in.
    /// Opens it for the friend challenges of the social screens.
    static void ConnectToSocial();

    void Show(Action callback = {});
    void OnHide();
    /// Opens the table chooser for the hub's game type. Going back from there opens this popup again.
    void PlayOnline();

    void Awake() override;

private:
    void Challenge();
    void Offer(Button& button, GamePlayType type);

    Element<Button> DefaultButton{this, "ModeTwoPlayers"};
    Element<Button> TeamsButton{this, "ModeTeams"};
    Element<Button> FreeForAll{this, "ModeFreeForAll"};
    bool _hasBackHandler = false;
};

}  // namespace Pelvar
