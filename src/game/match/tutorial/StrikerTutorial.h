#pragma once

#include "game/match/discs/StrikerDisc.h"

namespace Pelvar {

/// The lesson's striker. It has no turns and no timer, and always shows the collision preview.
class StrikerTutorial : public StrikerDisc {
public:
    using StrikerDisc::StrikerDisc;

    /// After every shot and every foul.
    void ReturnPuckToBase();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerStay(const Collision& collision) override;

protected:
    bool ArePucksStill() const override;
    void OnShotSettled() override;

private:
    void StrikerLogic();
    void Flick();
    void DelayedTextFade();
    void ResetValues();

    Vec2 StartPos;
    bool _returning = false;
};

}  // namespace Pelvar
