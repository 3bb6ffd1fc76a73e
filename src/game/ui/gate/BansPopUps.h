#pragma once

#include <string_view>

#include "game/ui/gate/OfflinePlayPopup.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// Tells, in the sign-in scene, why the player cannot sign in. Its layout is "ui/bans".
class BansPopUps : public OfflinePlayPopup {
public:
    /// `reason` is unshaped, as the backend gives it.
    void ShowTempPanel(JDateTime end, std::string_view reason);
    void ShowPermPanel(std::string_view reason);
    void QuitGame();

    /// Fills `timeFormat` with the days, hours, minutes and seconds until `time`; all 0 once it has passed.
    static std::string GetTimeLeft(JDateTime time, std::string_view timeFormat);

    /// Raised after a retry, once the loading overlay is up: the moment to check the bans again.
    Event<> OnRetry;

    void Awake() override;

private:
    void Retry() override;
    Step CountDown(JDateTime end);

    Element<Node> _tempHolder{this, "TempHolder"};
    Element<Label> _tempTimeRemaining{this, "TempTimeRemaining"};
    Element<Label> _tempReason{this, "TempReasonText"};
    Element<Node> _permHolder{this, "PermHolder"};
    Element<Label> _permReason{this, "PermReasonText"};
    Elements<Button> _localButtons{this, "TempLocalButton PermLocalButton"};
    Elements<Button> _cpuButtons{this, "TempCPUButton PermCPUButton"};
    Elements<Button> _quitButtons{this, "TempQuitButton PermQuitButton"};
    Job _countdown;
};

}  // namespace Pelvar
