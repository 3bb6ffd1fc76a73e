#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The two words that meet over the board when play begins.
class StartBanner final : public Component {
public:
    /// `met` runs when the words have arrived, and `gone` when they have faded.
    void Show(Action met, Action gone);

private:
    Element<Image> _band{this, "StartBand"};
    Element<Label> BeginLabel{this, "BeginLabel"};
    Element<Label> GameLabel{this, "GameLabel"};
};

}  // namespace Pelvar
