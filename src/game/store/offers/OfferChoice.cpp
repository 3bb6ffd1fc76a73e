/*
 * Filters the offers once, on construction, and answers both questions from that list. It holds
 * pointers into the caller's vector, so that vector must outlive this object and stay unchanged.
 */
#include "game/store/offers/OfferChoice.h"

#include <algorithm>

namespace Pelvar {

OfferChoice::OfferChoice(const std::vector<MergedOffer>& offers, std::vector<std::string> bought,
                         ReadyTest isReady, JDateTime now) {
    for (const MergedOffer& offer : offers) {
        if (!offer.TimedOut(now) && std::ranges::count(bought, offer.OfferId) == 0 && isReady(offer))
            _open.push_back(&offer);
    }
}

const MergedOffer* OfferChoice::Featured() const {
    const MergedOffer* best = nullptr;
    for (const MergedOffer* offer : _open) {
        // The strict comparison keeps the earlier of equals: values 2, 5, 5 choose the second
        // offer.
        if (!offer->IsOneTime && (!best || offer->Value > best->Value)) best = offer;
    }
    return best;
}

const MergedOffer* OfferChoice::ToShow(const std::vector<std::string>& shown,
                                       const std::function<int(int)>& pick) const {
    for (const MergedOffer* offer : _open) {
        if (offer->IsOneTime && std::ranges::count(shown, offer->OfferId) == 0) return offer;
    }
    std::vector<const MergedOffer*> repeatable;
    std::ranges::copy_if(_open, std::back_inserter(repeatable),
                         [](const auto* offer) { return !offer->IsOneTime; });
    if (repeatable.empty()) return nullptr;
    // The clamp keeps a pick outside the range usable: with three offers, a pick of 3 becomes
    // index 2.
    return repeatable[std::clamp(pick(int(repeatable.size())), 0, int(repeatable.size()) - 1)];
}

}  // namespace Pelvar
