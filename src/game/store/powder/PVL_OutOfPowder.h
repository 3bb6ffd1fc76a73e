#pragma once

#include <array>

#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/ItemData.h"

namespace Pelvar {

/// Sells powder for coins when the player goes to play online with none left.
class PVL_OutOfPowder final : public PVL_LevelThreePanel {
public:
    /// One bottle's card.
    struct PowderPackage {
        Element<Button> Button;
        Element<Label> Price;
        Element<Label> Amount;
        /// Dimmed while the bottle costs more than the player has.
        Element<Node> Graphics;
    };

    PowderPackage SmallPackage{{this, "OutOfPowderSmallButton"},
                               {this, "OutOfPowderSmallPrice"},
                               {this, "OutOfPowderSmallAmount"},
                               {this, "OutOfPowderSmallGraphics"}};
    PowderPackage MediumPackage{{this, "OutOfPowderMediumButton"},
                                {this, "OutOfPowderMediumPrice"},
                                {this, "OutOfPowderMediumAmount"},
                                {this, "OutOfPowderMediumGraphics"}};
    PowderPackage LargePackage{{this, "OutOfPowderLargeButton"},
                               {this, "OutOfPowderLargePrice"},
                               {this, "OutOfPowderLargeAmount"},
                               {this, "OutOfPowderLargeGraphics"}};
    Element<Button> ContinueButton{this, "OutOfPowderContinue"};

    /// Opens only when the player can pay for the cheapest bottle.
    void Show();

    void Awake() override;

private:
    void Fill(PowderPackage& package, const PowderBottleItem& bottle);
    static void Buy(const PowderBottleItem& bottle);
};

}  // namespace Pelvar
