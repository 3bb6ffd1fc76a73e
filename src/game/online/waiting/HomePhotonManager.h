#pragma once

#include "game/foundation/Prelude.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {

/// Carries the waiting room's remote calls in the home scene: keeps the hub's seat list alike on every
/// device, and starts the match.
class HomePhotonManager final : public Component {
public:
    /// False outside the home scene.
    static Ref<HomePhotonManager> Instance();

    hosted::NetworkView& View() const;

    void AddPlayersToList(int playerIndex, int listIndex, int playerPhotonId, const hosted::CallInfo& call);
    void BeginGame();
    void LoadGameLevel();

    void Awake() override;

private:
    Step ShowPlayersInGameAndStart();
    void PrepareGame(Action whenCovered);
};

}  // namespace Pelvar
