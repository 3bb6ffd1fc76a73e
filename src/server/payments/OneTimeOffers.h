#pragma once

#include <string>
#include <vector>

#include "server/store/Store.h"

namespace server {

/// The special offers that the remote configuration runs, of which those without an end (a `Duration`
/// below zero) are sold to each player once: the game shows them as "One time only!".
class OneTimeOffers {
public:
    /// Within a transaction.
    explicit OneTimeOffers(Store& store);

    bool IsOneTime(const std::string& offerId) const;
    /// Whether the product is sold only as one-time offers, and the player has bought each of them, so that
    /// a payment for it would buy nothing.
    bool AllBought(const std::string& productId, const std::vector<std::string>& boughtOffers) const;

private:
    struct Entry {
        std::string OfferId;
        std::string ProductId;
        int Duration = 0;

        JSON_FIELDS(OfferId, ProductId, Duration)
    };
    struct Entries {
        std::vector<Entry> Offers;

        JSON_FIELDS(Offers)
    };

    std::vector<Entry> _offers;
};

}  // namespace server
