/*
 * Keeps one replaceable display function and routes every continuation through it, or runs the
 * continuation directly while none is set.
 */
#include "game/foundation/Interstitial.h"

namespace Pelvar {
namespace {

std::function<void(Action)>& Shower() {
    static std::function<void(Action)> show;
    return show;
}

}  // namespace

void ShowInterstitial(Action then) {
    if (Shower()) return Shower()(std::move(then));
    if (then) then();
}

void ShowInterstitialsWith(std::function<void(Action then)> show) {
    Shower() = std::move(show);
}

}  // namespace Pelvar
