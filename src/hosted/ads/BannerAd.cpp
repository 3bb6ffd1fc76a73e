/*
 * Instantiates the banner's layout under its owner and places the strip by turning a distance from
 * the top into an offset.
 */
#include "hosted/ads/BannerAd.h"

#include "engine/core/Screen.h"
#include "engine/gui/Layout.h"

namespace hosted {

BannerAd::BannerAd(engine::Node& owner)
    : _canvas(engine::Layout::Instantiate("hosted/banner-ad", owner)),
      _strip(_canvas->Find("BannerAdStrip")) {}

void BannerAd::Place(std::optional<float> top) const {
    // With a screen 1000 high, a strip 100 high and `top` at 50, the offset is 850.
    _strip->SetAnchoredPosition({0, top ? engine::Screen::Height - *top - Height() : 0});
}

}  // namespace hosted
