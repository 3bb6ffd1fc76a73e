#pragma once

#include <vector>

#include "engine/gui/Element.h"
#include "game/online/seats/PlayerInfo.h"

namespace Pelvar {

/// Creates the seat objects when the gameplay scene starts, and keeps them in seat order.
class PlayerInstantiator final : public Component {
public:
    /// By seat. An entry is replaced when its player rejoins or a bot takes over.
    std::vector<Ref<PlayerInfo>> PlayersInfo;

    /// Makes this device's own seat object, at the start and after a rejoin.
    static void CreateOwnSeat(int seat);
    /// For the master: makes a bot that belongs to the room.
    static void CreateBotSeat(int seat);

    /// Every seat object there is, also those not collected yet.
    std::vector<Ref<PlayerInfo>> Players() const;
    void InitPlayers();
    Step InitPlayersOnline();
    void Sort();
    /// Puts the object at its seat, and destroys the one it replaces.
    void Replace(PlayerInfo& seat);

    void Awake() override;
    void Start() override;

private:
    void ArrangePanels() const;

    Element<Node> _fourSeatOwnPlace{this, "/FourSeatOwnPlace"};
    Ref<hosted::NetworkView> _view;
    bool _sorted = false;
};

}  // namespace Pelvar
