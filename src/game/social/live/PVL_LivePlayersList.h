#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/live/LivePlayer.h"
#include "game/social/live/PVL_LivePlayerEntry.h"
#include "hosted/connection/Result.h"

namespace Pelvar {

/// The home screen's strip of players who are online now, read once as it starts.
class PVL_LivePlayersList final : public Component {
public:
    static constexpr int MostShown = 30;

    std::vector<LivePlayer> LivePlayers;

    void Start() override;

private:
    static constexpr HvDebugLogger _debugLogger{};

    void OnRead(const hosted::Result<hosted::Snapshot>& read);
    void Fill();
    static void FindFriends();

    Element<Node> LivePlayersList{this, "LivePlayersList"};
    // The name is the layout's, misspelt as it is.
    Element<Node> LivePlayersSekelton{this, "LivePlayersSekelton"};
    Element<Node> LivePlayerTemplate{this, "LivePlayerTemplate", Presence::Optional};
    Element<Button> SearchFriendsButton{this, "SearchFriendsButton"};
    ObjectPooler<PVL_LivePlayerEntry> _pool;
};

}  // namespace Pelvar
