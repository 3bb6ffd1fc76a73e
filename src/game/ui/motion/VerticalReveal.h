#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Opens its node's column once: the rows that have a canvas group fade in one after another while the gaps
/// close. The navigation bar stays away meanwhile, and the first reveal of a run ends by greeting the player.
/// Attributes: `minAlpha`, `maxAlpha`, and `phoneSpacing` and `tabletSpacing` in place of the column's gap.
class VerticalReveal : public Component {
public:
    void Configure(const Attributes& attributes) override;
    void Start() override;

private:
    void Prepare();
    void Reveal();
    void Finish();
    static void ShowWelcomePopUp();

    static inline bool _shownWelcome = false;

    Element<Column> _vertical{this, "."};
    std::vector<Ref<CanvasGroup>> _canvasGroups;
    float _minAlpha = 0;
    float _maxAlpha = 1;
    std::optional<float> _phoneSpacing;
    std::optional<float> _tabletSpacing;
};

}  // namespace Pelvar
