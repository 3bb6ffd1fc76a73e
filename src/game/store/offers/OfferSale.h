#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/store/offers/MergedOffer.h"

// What the offer popup and the offer card share: how an offer's contents, price and worth are written, its
// countdown and its purchase.
namespace Pelvar::OfferSale {

/// "$4.99" for a price of 5, or the store's own price where the remote configuration asks for it.
std::string PriceOf(const MergedOffer& offer);
/// The time left until `end`, in days, hours, minutes and seconds of the current language, for
/// `Label::SetUnshapedText`.
std::string TimeLeft(JDateTime end);

/// The widgets that show what an offer gives.
struct Contents {
    Node& VIPItem;
    Label& VIPAmount;
    Node& PlusIcon;
    Node& CoinsItem;
    Label& CoinsAmount;
    Node& ValueBadge;
    Label& ValueText;
};
void ShowContents(const Contents& contents, const MergedOffer& offer);

/// Through the purchase controller, behind the loading panel. Once the purchase is credited, the offer's
/// cards go from the coupons screen and the store, and `bought` runs.
void Buy(const MergedOffer& offer, VoidCallback bought = {});
/// Takes the cards of a bought offer away.
void TakeAway(const std::string& offerId);

}  // namespace Pelvar::OfferSale
