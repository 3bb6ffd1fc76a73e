#include "game/store/ads/MediationAdvertismentsBase.h"

#include "base/Utf8.h"
#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/Interstitial.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/ui/audio/PVL_AudioManager.h"
#include "game/ui/safearea/NotchManager.h"

namespace Pelvar {
namespace {

constexpr float ProbeRetrySeconds = 10;
constexpr float RewardedRetrySeconds = 0.5f;
constexpr int RewardedRetries = 2;
constexpr float BannerTop = 65;

void Note(std::string_view message) {
    GameStatics::GeneralDebugLogger.Log(message);
}

}  // namespace

REGISTER_COMPONENT(MediationAdvertismentsBase);

void MediationAdvertismentsBase::ConnectToGame() {
    ShowInterstitialsWith([](Action then) { Instance()->ShowInterstitial(std::move(then)); });
}

void MediationAdvertismentsBase::Start() {
    if (!IsInstance()) return;
    interstitial.Loaded.Add(*this, [] { Note("HandleInterstitialLoaded event received"); });
    interstitial.Closed.Add(*this, [this] { HandleInterstitialClosed(); });
    rewardBasedVideo.Loaded.Add(*this, [] {
        Note("HandleRewardBasedVideoLoaded event received");
        RewardedAdLoadedCallback();
    });
    rewardBasedVideo.RewardEarned.Add(*this, [this] { HandleRewardEarned(); });
    rewardBasedVideo.Closed.Add(*this, [this] { HandleRewardBasedVideoClosed(); });
    RequestInterstitial();
    RequestRewardBasedVideo();
}

bool MediationAdvertismentsBase::IsDisabledShowingInterstitial() {
    if (GameStatics::DisableAds()) return true;
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    return PelvarPlayer::FirebaseUser() && (stats.PurchasedFromStore || stats.IsVIP());
}

void MediationAdvertismentsBase::SetGameCovered(bool covered) {
    covered ? _backLock.Take(TypeName()) : _backLock.Release();
    if (const auto audio = PVL_AudioManager::Instance()) {
        audio->ToggleGroupVolume(PVL_AudioManager::Group::Master, !covered,
                                 PVL_AudioManager::MASTER_DEFAULT_VALUE);
    }
}

void MediationAdvertismentsBase::WhenConnected(Request again, Action load) {
    ConnectivityTest::CheckInternetConnection(Guard([this, again, load = std::move(load)](bool connected) {
        if (connected) return load();
        Invoke(ProbeRetrySeconds, [this, again] { (this->*again)(); });
    }));
}

void MediationAdvertismentsBase::RequestInterstitial() {
    if (!canRequestInterstitial) return;
    WhenConnected(&MediationAdvertismentsBase::RequestInterstitial, [this] {
        if (std::exchange(canRequestInterstitial, false)) interstitial.Load();
    });
}

void MediationAdvertismentsBase::ShowInterstitial(VoidDelegate callback) {
    if (IsDisabledShowingInterstitial()) return Call(callback);
    if (!interstitial.IsLoaded()) {
        Call(callback);
        RequestInterstitial();
        return Note("Interstitial is not ready yet");
    }
    interstitialCallback = std::move(callback);
    SetGameCovered(true);
    interstitial.Show();
}

void MediationAdvertismentsBase::HandleInterstitialClosed() {
    Note("HandleInterstitialClosed event received");
    canRequestInterstitial = true;
    SetGameCovered(false);
    RequestInterstitial();
    Call(std::exchange(interstitialCallback, {}));
}

void MediationAdvertismentsBase::RequestRewardBasedVideo() {
    if (!canRequestRewarded) return;
    WhenConnected(&MediationAdvertismentsBase::RequestRewardBasedVideo, [this] {
        if (std::exchange(canRequestRewarded, false)) rewardBasedVideo.Load();
    });
}

void MediationAdvertismentsBase::ShowRewardBasedVideo(IncentivizedCallback callback, int repetition) {
    incentivizedCallback = std::move(callback);
    if (rewardBasedVideo.IsLoaded()) {
        LogEventEverywhere("Rewarded_Ad_Started");
        SetGameCovered(true);
        rewardBasedVideo.Show();
    } else if (repetition < RewardedRetries) {
        Invoke(RewardedRetrySeconds,
               [this, repetition] { ShowRewardBasedVideo(incentivizedCallback, repetition + 1); });
    } else {
        Note("Reward based video ad is not ready yet");
        Call(std::exchange(incentivizedCallback, {}), false);
        RequestRewardBasedVideo();
    }
}

void MediationAdvertismentsBase::HandleRewardEarned() {
    LogEventEverywhere("Rewarded_Ad_Complete");
    Call(std::exchange(incentivizedCallback, {}), true);
}

void MediationAdvertismentsBase::HandleRewardBasedVideoClosed() {
    Note("HandleRewardBasedVideoClosed event received");
    SetGameCovered(false);
    canRequestRewarded = true;
    RequestRewardBasedVideo();
}

void MediationAdvertismentsBase::ShowBanner() {
    if (IsDisabledShowingBanner()) return;
    waitingToShowBanner = true;
    if (bannerView) return bannerView->SetVisible(true);
    Note("Banner is not ready yet");
    RequestBanner();
}

void MediationAdvertismentsBase::HideBanner() {
    waitingToShowBanner = false;
    if (bannerView) bannerView->SetVisible(false);
}

void MediationAdvertismentsBase::RequestBanner() {
    if (!_bannerAdConfig || !_bannerAdConfig->ShowAd) return;
    WhenConnected(&MediationAdvertismentsBase::RequestBanner, [this] { CreateBanner(); });
}

void MediationAdvertismentsBase::CreateBanner() {
    const std::string position = base::ToLower(_bannerAdConfig->Position);
    if (bannerView || (position != "top" && position != "bottom")) return;
    bannerView.emplace(GetNode());
    UpdateBannerToNotch();
    NotchManager::OnUpdateNotch().Add(*this, [this] { UpdateBannerToNotch(); });
    OnBannerSizeChanged(bannerView->Height());
    bannerView->SetVisible(waitingToShowBanner);
}

void MediationAdvertismentsBase::UpdateBannerToNotch() const {
    if (!bannerView || !_bannerAdConfig) return;
    const bool atTop = base::ToLower(_bannerAdConfig->Position) == "top";
    bannerView->Place(atTop ? std::optional(BannerTop + NotchManager::NotchSizeMax().y) : std::nullopt);
}

}  // namespace Pelvar
