#pragma once

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace hosted {

/// An advertisement that covers the game. On a desktop it is a timed placeholder, which always loads.
class FullScreenAd : public engine::Object {
public:
    enum class Kind { Interstitial, Rewarded };

    explicit FullScreenAd(Kind kind) : _kind(kind) {}

    /// `Loaded` follows in the next frame.
    void Load();
    bool IsLoaded() const { return _loaded; }
    /// Uses up what was loaded.
    void Show();

    engine::Event<> Loaded;
    /// A rewarded one was watched to its end; `Closed` follows.
    engine::Event<> RewardEarned;
    engine::Event<> Closed;

private:
    Kind _kind;
    bool _loaded = false;
};

}  // namespace hosted
