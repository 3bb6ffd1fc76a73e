#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Lifts a seat's panel over a darkened screen to show that its player is the one who last beat this player.
class PVL_NemesisPanel final : public Component {
public:
    /// Switches the overlay on, so another component must run the step.
    Step Show(int seat);

private:
    static inline const AudioClip NemesisReveal{"nemesis"};

    Element<Image> Background{this, "NemesisShade"};
    Element<Image> Vignette{this, "NemesisVignette"};
    Element<CanvasGroup> ItemsHolder{this, "NemesisItems"};
    Element<Image> NemesisBackgroundDissolve{this, "NemesisBand"};
    Element<CanvasGroup> NemesisTitleImage{this, "NemesisTitle"};
    Element<Shine> NemesisTitleShiny{this, "NemesisTitle"};
    Element<Node> PlayerInfoHolder{this, "NemesisSeatHolder"};
};

}  // namespace Pelvar
