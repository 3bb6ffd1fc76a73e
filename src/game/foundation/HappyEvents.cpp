/*
 * Counts pleasant moments and runs a registered action once there are enough.
 */
#include "game/foundation/HappyEvents.h"

#include "game/foundation/GameStatics.h"

namespace Pelvar {
namespace {

constexpr int HappyEventsForOffer = 6;

Action& ShowOffer() {
    static Action show;
    return show;
}

}  // namespace

void CountHappyEvent() {
    // The seventh event is the first to show the offer, and each later one does too until the
    // counter is lowered. Without a registered action it only counts.
    if (++GameStatics::HappyEvents > HappyEventsForOffer && ShowOffer()) ShowOffer()();
}

void ShowOfferAfterHappyEvents(Action show) {
    ShowOffer() = std::move(show);
}

}  // namespace Pelvar
