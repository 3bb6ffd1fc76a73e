/*
 * Shows the panel for a ban that ends or for one that does not, and offers the offline games and a
 * way out from both. The panels go through the base class's `Show`, which puts one in place of
 * another. For a ban with an end, a job rewrites the remaining time while the panel is up.
 */
#include "game/ui/gate/BansPopUps.h"

#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/loading/OverScenesElement.h"

namespace Pelvar {

REGISTER_COMPONENT(BansPopUps);

void BansPopUps::Awake() {
    // The base class wires the buttons of the no-connection panel, which would do nothing without
    // this call.
    OfflinePlayPopup::Awake();
    for (const Ref<Button>& button : _localButtons) button->OnClick.Add(*this, [this] { OfflineLocal(); });
    for (const Ref<Button>& button : _cpuButtons) button->OnClick.Add(*this, [this] { OfflineCPU(); });
    for (const Ref<Button>& button : _quitButtons) button->OnClick.Add(*this, [this] { QuitGame(); });
}

void BansPopUps::ShowTempPanel(JDateTime end, std::string_view reason) {
    _tempReason->SetUnshapedText(std::string(reason));
    // Ends the count for an earlier ban, or two loops would write different times to the same
    // label.
    _countdown.Stop();
    _countdown = StartStep(CountDown(end));
    Show(*_tempHolder);
}

void BansPopUps::ShowPermPanel(std::string_view reason) {
    _permReason->SetUnshapedText(std::string(reason));
    Show(*_permHolder);
}

Step BansPopUps::CountDown(JDateTime end) {
    while (true) {
        // Worked out from the clock on each pass, so late wake-ups do not add up. With 1 day, 2
        // hours, 3 minutes and 4 seconds left it reads "1d 02h 03m 04s". The loop has no end of
        // its own and stays at zero once the time has passed.
        _tempTimeRemaining->SetUnshapedText(GetTimeLeft(end, "{0:D1}d {1:D2}h {2:D2}m {3:D2}s"));
        co_await RealSeconds(1);
    }
}

std::string BansPopUps::GetTimeLeft(JDateTime time, std::string_view timeFormat) {
    return Extensions::FormatTimeLeft(std::max(time - JDateTime::Now(), TimeSpan{}), timeFormat);
}

void BansPopUps::Retry() {
    GameStatics::Instance()->GetGameData();
    OverScenesElement::Instance()->ShowLoading(Guard([this] { OnRetry(); }));
}

void BansPopUps::QuitGame() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    World::Current().Quit();
}

}  // namespace Pelvar
