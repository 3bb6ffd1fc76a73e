#pragma once

namespace Pelvar {

// What a rewarded video earns after a paid match. The results panel offers the amount and the server pays
// it, so both use these. Worked out in single precision and rounded down.

/// "Double_Coins", after a win: three quarters of the table's reward once more.
constexpr int DoubleCoinsBonus(int reward) {
    return static_cast<int>(0.75f * static_cast<float>(reward));
}

/// "Minimize_Losses", after a loss: half of the stake back.
constexpr int MinimizeLossesBonus(int price) {
    return static_cast<int>(0.5f * static_cast<float>(price));
}

}  // namespace Pelvar
