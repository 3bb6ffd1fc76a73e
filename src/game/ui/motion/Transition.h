#pragma once

#include <vector>

#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One motion of a `Transition`. A rotation uses only the x of its values.
struct TransitionType {
    enum class Transition { Translate, Rotate, Scale };

    Transition Kind = Transition::Translate;
    Vec2 Start;
    Vec2 End;
    float Duration = 0;
    /// Counts on the last entry only.
    bool Repeat = false;
};

/// Plays its motions together each time its node is switched on, after `delay` seconds.
///
///     <Image with="Transition" delay="0.2">
///       <Item translate="0 -40 0 0" seconds="0.3"/>
///       <Item rotate="-20 0" seconds="0.3"/>
///       <Item scale="0.5 1" seconds="0.3" repeat="true"/>
///     </Image>
class Transition : public Component {
public:
    std::vector<TransitionType> TransitionTypes;
    float Delay = 0;

    void Configure(const Attributes& attributes) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Step Run();
    void ApplyStart(const TransitionType& entry) const;
    Tween Play(const TransitionType& entry) const;
};

}  // namespace Pelvar
