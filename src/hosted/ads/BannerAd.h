#pragma once

#include <optional>

#include "engine/core/Node.h"

namespace hosted {

/// A strip of advertising across the screen. On a desktop it is a placeholder, ready as soon as it is made.
class BannerAd {
public:
    /// It is hidden at first, and goes with `owner`.
    explicit BannerAd(engine::Node& owner);

    void SetVisible(bool visible) const { _canvas->SetActive(visible); }
    /// That far below the top of the screen or, with nothing, at its bottom.
    void Place(std::optional<float> top) const;
    float Height() const { return _strip->Size().y; }

private:
    engine::Ref<engine::Node> _canvas;
    engine::Ref<engine::Node> _strip;
};

}  // namespace hosted
