#pragma once

#include <memory>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Raises an event in the frame after each moment of its own life.
class PVL_MonoCallbacks : public Component {
public:
    struct Moments {
        Event<> onAwake;
        Event<> onStart;
        Event<> onEnable;
        Event<> onDisable;
        Event<> onDestroy;
    };

    /// Shared with the queued raises, the last of which outlives the component.
    const std::shared_ptr<Moments> Events = std::make_shared<Moments>();

    void Awake() override { RaiseLater(&Moments::onAwake); }
    void Start() override { RaiseLater(&Moments::onStart); }
    void OnEnable() override { RaiseLater(&Moments::onEnable); }
    void OnDisable() override { RaiseLater(&Moments::onDisable); }
    void OnDestroy() override { RaiseLater(&Moments::onDestroy); }

private:
    void RaiseLater(Event<> Moments::* moment) const;
};

}  // namespace Pelvar
