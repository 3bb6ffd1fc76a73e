#pragma once

#include <deque>
#include <optional>
#include <string>

#include "records/JDateTime.h"
#include "server/store/Catalogue.h"

namespace server {

/// The stakes that the tables had a short while ago. A player who chose a table before its price changed
/// may be seated only after the change, and pays what his card showed him.
class FormerStakes {
public:
    struct Stake {
        int Price = 0;
        int Reward = 0;
    };

    /// Longer than the wait for a table and the start of its match.
    static constexpr std::int64_t KeepFor = 5 * 60'000;

    /// Remembers each table of `before` whose stake `after` changes or drops.
    void Replace(const Catalogue& before, const Catalogue& after, Pelvar::JDateTime now);
    /// The table's stake at that price, if it had it until lately.
    std::optional<Stake> Find(const std::string& tierId, int price, Pelvar::JDateTime now);

private:
    struct Former {
        std::string TierId;
        Stake Terms;
        Pelvar::JDateTime ReplacedAt;
    };

    std::deque<Former> _formers;
};

}  // namespace server
