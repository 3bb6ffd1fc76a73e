#pragma once

#include <optional>

#include "game/foundation/ObjectPooler.h"
#include "game/social/friends/PVL_BlockedPlayerEntry.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// The players whom the signed-in player has blocked, from the settings. Each can be unblocked, or their card
/// opened. `PVL_LevelThreeParent::Instance()->BlockList->Show()`.
class PVL_BlockList final : public PVL_LevelThreePanel {
public:
    /// How many rows are made in advance; more are made as needed.
    static constexpr int RowsPooled = 15;

    void Show();
    /// From the signed-in player's block list.
    void RefreshBlockList();

private:
    void Init();

    Element<Button> CloseButton{this, "BlockListClose"};
    Element<Node> PlayerEntry{this, "PlayerEntry"};
    Element<Node> EntriesParent{this, "EntriesParent"};
    Element<Node> NoEntries{this, "NoEntries"};
    std::optional<ObjectPooler<PVL_BlockedPlayerEntry>> _rows;
};

}  // namespace Pelvar
