#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/popups/CanvasHold.h"

namespace Pelvar {

/// A figure on the popup canvas who offers a reward for watching a video. Granting it is the caller's work.
class PersonaRewarded : public Component {
public:
    /// Draws whether to make an offer at all, by the chance that remote configuration gives.
    static bool DrawShowChance();
    /// Makes the offer of the results.
    static void ConnectToResults();

    /// `message` is ready for display, and may be empty.
    void Show(const std::string& message, int amount, Action watchedSuccessfully, Action adNotComplete);
    void Hide();

    void Awake() override;

private:
    void ShowFigure() const;
    void WatchVideo();
    void ShowReward(bool shown) const;

    Element<Image> Background{this, "Background"};
    Element<Node> Holder{this, "Holder"};
    Element<Node> PersonaHolder{this, "PersonaHolder"};
    Element<Node> RewardHolder{this, "RewardHolder"};
    Element<Node> ManPersona{this, "ManPersona"};
    Element<Node> WomanPersona{this, "WomanPersona"};
    Element<Label> PersonaText{this, "PersonaText"};
    Element<Label> Amount{this, "PersonaAmount"};
    Element<Label> AmountReward{this, "PersonaAmountReward"};
    Element<Button> Accept{this, "PersonaAccept"};
    Element<Button> Cancel{this, "PersonaCancel"};
    Element<Button> Continue{this, "PersonaContinue"};
    Element<CanvasGroup> _buttons{this, "Holder"};

    Action _watchedSuccessfully;
    Action _adNotComplete;
    CanvasHold _canvasHold;
};

}  // namespace Pelvar
