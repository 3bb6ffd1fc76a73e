#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Dresses the match's board in the table's look and the local player's items.
class GameGraphics : public Component {
public:
    void Start() override;

private:
    void SelectPucksTheme() const;
    void ResizeElements() const;
    void ReColor() const;
    Step SelectStrikerTheme() const;
};

}  // namespace Pelvar
