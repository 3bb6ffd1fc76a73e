/*
 * Runs the prompt in which a figure offers a reward for a video, from the slide in to the claim.
 * Show stores two callbacks, resets the view and registers Hide as the way back; the buttons then
 * close through the back manager rather than calling Hide themselves. An earned video switches the
 * prompt to its reward view, and the success callback waits there until Continue is tapped.
 * PersonaOffer puts the same prompt behind the RewardedOffer interface, which ConnectToResults
 * registers.
 */
#include "game/store/ads/PersonaRewarded.h"

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/overlay/results/RewardedOffer.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"

namespace Pelvar {
namespace {

const PersonSetting& Settings() {
    return FirebaseRemoteConfigClient::RemoteConfigValues::Persona;
}

void Click() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
}

// Closing through the back stack uses up the entry that Show registered, and `next` carries what
// should follow the prompt.
void CloseThen(Action next) {
    BackManager::Instance().Back(std::move(next));
}

/// The figure on the popup canvas, with the advertisements that it offers.
class PersonaOffer final : public RewardedOffer {
public:
    bool DrawChance() override { return PersonaRewarded::DrawShowChance(); }
    bool IsAvailable() const override {
        return MediationAdvertismentsBase::Instance()->IsRewardedAdAvailable();
    }
    void Show(const std::string& message, int amount, Action watched, Action notComplete) override {
        GenericPopUpUi::Instance()->PersonaRewarded->Show(message, amount, std::move(watched),
                                                          std::move(notComplete));
    }
};

}  // namespace

REGISTER_COMPONENT(PersonaRewarded);

void PersonaRewarded::ConnectToResults() {
    World& world = World::Current();
    Registered<RewardedOffer>::Register(world.Service<Object>(), world.Service<PersonaOffer>());
}

// The cast comes before the division, since whole numbers would divide to 0. With a chance of
// 0.25, a draw of 24 makes the offer and a draw of 25 does not; a chance of 0 makes none.
bool PersonaRewarded::DrawShowChance() {
    return Settings().ShowChance > static_cast<float>(Random::Range(0, 100)) / 100;
}

void PersonaRewarded::Awake() {
    Accept->OnClick.Add(*this, [this] {
        Click();
        WatchVideo();
    });
    Cancel->OnClick.Add(*this, [] {
        Click();
        CloseThen({});
    });
    Continue->OnClick.Add(*this, [this] {
        LogEventEverywhere("Persona_Claimed_Reward");
        Click();
        // The exchange empties the member before the callback runs, so one offer cannot pay twice,
        // and a callback that calls Show again keeps its new callbacks.
        CloseThen(Guard([this] { Call(std::exchange(_watchedSuccessfully, {})); }));
    });
    // A scene load empties the back stack, which is the only way out of this prompt.
    Scenes::Loaded().Add(*this, [this](int) { Hide(); });
}

void PersonaRewarded::Show(const std::string& message, int amount, Action watchedSuccessfully,
                           Action adNotComplete) {
    _watchedSuccessfully = std::move(watchedSuccessfully);
    _adNotComplete = std::move(adNotComplete);
    _canvasHold.Take();
    SetActive(true);
    GetNode().SetAsLastSibling();

    // The previous offer may have ended on the reward view, so the prompt goes back to the figure
    // first.
    ShowReward(false);
    ShowFigure();
    PersonaText->SetText(message);
    PersonaText->SetActive(!message.empty());
    Amount->SetText(base::Format("{0:N0}+", amount));
    AmountReward->SetText(Amount->Text());

    // A fade out from a recent Hide may still be running and would fight the fade in.
    Tweens::Kill(*Background);
    Background->SetAlpha(0);
    Tweens::Fade(*Background, 0.9f, Slide::PopupSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
    Slide::In(*Holder);
    _buttons->Interactable = true;
    BackManager::RegisterBack(Guard([this] { Hide(); }));
}

// Does nothing on an inactive prompt, so the scene listener can call it at any time. The buttons
// go dead first, to ignore taps during the slide, and the canvas hold taken in Show is released
// only once the slide has ended.
void PersonaRewarded::Hide() {
    if (!GetNode().ActiveSelf()) return;
    _buttons->Interactable = false;
    Tweens::Kill(*Background);
    Tweens::Fade(*Background, 0, Slide::PopupSeconds);
    Slide::Out(*Holder).OnComplete(*this, [this] {
        SetActive(false);
        _canvasHold.Release();
    });
}

void PersonaRewarded::ShowFigure() const {
    const std::string type = base::ToLower(Settings().Type);
    // "Woman" in any letter case gives the woman without a draw; a type that is neither word draws
    // between the two.
    const bool man = type == "man" || (type != "woman" && Random::Range(0, 2) == 0);
    ManPersona->SetActive(man);
    WomanPersona->SetActive(!man);
}

void PersonaRewarded::ShowReward(bool shown) const {
    PersonaHolder->SetActive(!shown);
    RewardHolder->SetActive(shown);
}

void PersonaRewarded::WatchVideo() {
    const auto ads = MediationAdvertismentsBase::Instance();
    if (!ads->IsRewardedAdAvailable()) {
        return CloseThen([] { GenericPopUp::ShowMessage("WatchAd-NoAds-Title", "WatchAd-NoAds-Message"); });
    }
    // A video that ends unearned closes the prompt and hands on the caller's other callback.
    // Cancel, or having no video to show, runs neither callback.
    ads->ShowRewardBasedVideo(
        Guard([this](bool earned) { earned ? ShowReward(true) : CloseThen(_adNotComplete); }));
}

}  // namespace Pelvar
