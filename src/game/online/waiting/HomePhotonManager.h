#pragma once

#include "game/foundation/Prelude.h"
#include "hosted/rooms/NetworkView.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

/// Carries the waiting room's remote calls in the home scene: keeps the hub's seat list alike on every
/// device, and starts the match.
class HomePhotonManager final : public Component {
public:
    /// False outside the home scene.
    static Ref<HomePhotonManager> Instance();

    hosted::NetworkView& View() const;

    /// Rises with every call about the seats.
    int SeatsRevision() const { return _seatsRevision; }

    void AddPlayerToList(int playerIndex, const hosted::CallInfo& call);
    /// Aimed at a player's seat, it takes the first free one instead.
    void AddPlayersToList(int playerIndex, int listIndex, int playerPhotonId, const hosted::CallInfo& call);
    void SetPlayerInList(int playerIndex, int listIndex, int playerPhotonId, const hosted::CallInfo& call);
    void RemovePlayerFromList(int playerIndex, const hosted::CallInfo& call);
    void AddBotToList(const std::string& userInfoJSON, const hosted::CallInfo& call);
    void SetBotToList(const std::string& basicInfoJSON, int index, const hosted::CallInfo& call);
    // VIP rooms, where each player takes a seat by hand; seats are given by place of the waiting panel
    void SeatPlayer(const std::string& playerInfo, int seatIndex, int actorNum, const hosted::CallInfo& call);
    void UnseatPlayer(int seatIndex, const hosted::CallInfo& call);
    void AddVIPBotToList();

    void TurnOffCancelButton();
    void BeginGame();
    void LoadGameLevel();

    void Awake() override;

private:
    Step ShowPlayersInGameAndStart();
    void PrepareGame(Action whenCovered);
    void SeatBot(int seat, PlayerBasicInfo bot);
    void FreeVipSeat(int seat);

    int _seatsRevision = 0;
};

}  // namespace Pelvar
