#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/Prelude.h"
#include "game/ui/feedback/Feedback.h"

namespace Pelvar {

/// A banner that drops in from the top edge as a small square, widens to its text, waits and leaves.
class FeedbackBanner : public Component {
public:
    struct Motion {
        bool Shakes = false;
        float WidenDelay = 0;
        float StaySeconds = 0;
    };

    /// Starts afresh, whatever the banner was doing. `onDrop` runs as it starts to move.
    void Play(Feedback::FeedbackType type, const std::string& text, Motion motion, Action onDrop,
              Action onGone);
    /// Takes the banner away at once, as if it had left.
    void Dismiss();

private:
    Step Run(Motion motion, float shownY, Action onDrop);
    void Gone();

    Element<Image> _icon{this, "Icon"};
    Element<Label> _text{this, "Text"};
    Job _run;
    Action _onGone;
    Sequence _timeline;
};

}  // namespace Pelvar
