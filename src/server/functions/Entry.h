#pragma once

#include <optional>
#include <string>

#include "server/functions/Call.h"

namespace server {

/// The caller's latest paid match. It keeps the stakes of its time, whatever the game data says later.
struct Entry {
    enum class Outcome { Open, Won, Lost };

    std::string TierId;
    int Price = 0;
    int Reward = 0;
    Outcome Result = Outcome::Open;
    bool BonusClaimed = false;

    static std::optional<Entry> Load(Call& call);
    void Save(Call& call) const;

    /// An ordinary loser reports nothing, so an entry that is still open when the player moves on was a loss.
    void CloseAsLossIfOpen(Player& player);

    JSON_FIELDS(TierId, Price, Reward, Result, BonusClaimed)
};

}  // namespace server
