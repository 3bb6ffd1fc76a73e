#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/store/offers/MergedOffer.h"

namespace Pelvar {

/// Which offers the home screen puts where. An offer that has ended or was bought takes no place; an offer
/// shown as pictures waits for them, which the caller tells by `IsReady`.
class OfferChoice {
public:
    using ReadyTest = std::function<bool(const MergedOffer&)>;

    OfferChoice(const std::vector<MergedOffer>& offers, std::vector<std::string> bought, ReadyTest isReady,
                JDateTime now = JDateTime::Now());

    /// For the store's card: the repeatable offer of the highest value, the earliest of equals.
    const MergedOffer* Featured() const;
    /// For the popup: the first one-time offer not yet shown, or else one of the repeatable ones, picked by
    /// `pick` from 0 to the count less one.
    const MergedOffer* ToShow(const std::vector<std::string>& shown,
                              const std::function<int(int)>& pick) const;

private:
    std::vector<const MergedOffer*> _open;
};

}  // namespace Pelvar
