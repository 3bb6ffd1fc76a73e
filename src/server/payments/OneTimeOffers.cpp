/*
 * Reads the offers out of the remote configuration once, at construction, and answers from that
 * copy, so an existing object does not see a later change of the configuration.
 */
#include "server/payments/OneTimeOffers.h"

#include <algorithm>

#include "protocol/Settings.h"

namespace server {
namespace {

/// The configuration's key of the offers that the game shows.
constexpr const char* OffersKey = protocol::settings::Offers;

}  // namespace

// A missing key, or text that does not parse, leaves the list empty: no offer is then one-time,
// and no product counts as bought out.
OneTimeOffers::OneTimeOffers(Store& store) {
    const auto configuration = store.Configuration();
    if (const auto found = configuration.find(OffersKey); found != configuration.end()) {
        if (auto entries = base::FromJson<Entries>(found->second)) _offers = std::move(entries->Offers);
    }
}

bool OneTimeOffers::IsOneTime(const std::string& offerId) const {
    return std::ranges::any_of(
        _offers, [&](const Entry& offer) { return offer.OfferId == offerId && offer.Duration < 0; });
}

bool OneTimeOffers::AllBought(const std::string& productId,
                              const std::vector<std::string>& boughtOffers) const {
    // Stays false when no offer names the product, so one that is sold only as a pack is not taken
    // for bought out.
    bool sold = false;
    for (const Entry& offer : _offers) {
        if (offer.ProductId != productId) continue;
        if (offer.Duration >= 0 || std::ranges::count(boughtOffers, offer.OfferId) == 0) return false;
        sold = true;
    }
    return sold;
}

}  // namespace server
