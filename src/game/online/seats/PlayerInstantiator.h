#pragma once

#include <vector>

#include "engine/gui/Element.h"
#include "game/foundation/Instancer.h"
#include "game/match/driver/MatchSeats.h"
#include "game/online/seats/PlayerInfo.h"

namespace Pelvar {

/// Creates the seat objects when the gameplay scene starts, and keeps them in seat order: the match's seats.
class PlayerInstantiator final : public Instancer<PlayerInstantiator>, public MatchSeats {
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

    int Count() const override { return static_cast<int>(PlayersInfo.size()); }
    bool IsBot(int seat) const override;
    bool IsHeldBy(int seat, const hosted::CallInfo& call) const override;
    bool IsOwnPanel(const PVL_PlayerInfoUI& panel) const override;
    void Collect() override { StartStep(InitPlayersOnline()); }
    void GiveToBot(int seat) override { CreateBotSeat(seat); }

    void Awake() override;
    void Start() override;

private:
    void ArrangePanels() const;

    Element<Node> _fourSeatOwnPlace{this, "/FourSeatOwnPlace"};
    Ref<hosted::NetworkView> _view;
    bool _sorted = false;
};

}  // namespace Pelvar
