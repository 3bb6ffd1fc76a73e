/*
 * Decides from the stored count of app openings when to ask for a rating, and answers the three
 * buttons. Rate and Never store the flag that ends the asking, while Later only closes, so a later
 * count can ask again. The buttons close the popup through BackManager, the route that the back
 * action takes too.
 */
#include "game/home/rating/PVL_RateUsPopup.h"

#include "engine/device/Device.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/services/manager/Deployment.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {
namespace {

void StopAsking() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    StoredSettings::SetRATE_US_NEVER_SHOW(true);
}

}  // namespace

REGISTER_COMPONENT(PVL_RateUsPopup);

// Due at 10 and 30, then at 40, 60, 80 and so on, but from 40 only after a won game. A count of 20
// is not due, and Show moves 10 on to 11, which is not due either.
bool PVL_RateUsPopup::IsDue() {
    const int count = StoredSettings::APP_OPENED_COUNT();
    return count == 10 || count == 30 || (count > 30 && count % 20 == 0 && GameStatics::WonLastGame);
}

void PVL_RateUsPopup::Show() {
    // So that the next visit of this run does not ask again.
    StoredSettings::SetAPP_OPENED_COUNT(StoredSettings::APP_OPENED_COUNT() + 1);
    ShowWithBack();
}

void PVL_RateUsPopup::RateUs() {
    Device::OpenUrl(Deployment::Instance().StorePage);
    BackManager::Instance().Back();
}

void PVL_RateUsPopup::Awake() {
    RateUsButton->OnClick.Add(*this, [] {
        StopAsking();
        RateUs();
    });
    NeverButton->OnClick.Add(*this, [] {
        StopAsking();
        BackManager::Instance().Back();
    });
    LaterButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
}

void PVL_RateUsPopup::Update() {
    SearchRadar->SetLocalRotation(SearchRadar->LocalRotation() - 1);
}

}  // namespace Pelvar
