#pragma once

#include <optional>

#include "game/foundation/Instancer.h"
#include "game/services/config/RemoteRecords.h"
#include "game/ui/back/BackLock.h"
#include "hosted/ads/BannerAd.h"
#include "hosted/ads/FullScreenAd.h"

namespace Pelvar {

/// Keeps an interstitial and a rewarded video loaded, decides who sees advertisements, and mutes the game
/// while one shows. It lives across scenes, so guard every callback.
class MediationAdvertismentsBase : public InstancerPersistant<MediationAdvertismentsBase> {
public:
    using VoidDelegate = Action;
    /// True when the reward was earned.
    using IncentivizedCallback = std::function<void(bool)>;

    /// Raised with the height of a new banner.
    static inline Event<float> OnBannerSizeChanged;
    static inline Event<> RewardedAdLoadedCallback;

    /// Shows the interstitials that the earlier folders ask for.
    static void ConnectToGame();

    /// Calls back when it closes, or at once if none may or can be shown.
    void ShowInterstitial(VoidDelegate callback);
    /// A video that the player closes early calls nothing. VIP players and buyers may watch too.
    void ShowRewardBasedVideo(IncentivizedCallback callback, int repetition = 0);
    bool IsRewardedAdAvailable() const { return rewardBasedVideo.IsLoaded(); }

    static bool IsDisabledShowingInterstitial();
    static bool IsDisabledShowingBanner() { return IsDisabledShowingInterstitial(); }

    void SetBannerConfig(BannerAdConfig config) { _bannerAdConfig = std::move(config); }
    void ShowBanner();
    void HideBanner();
    void UpdateBannerToNotch() const;

    void Start() override;

private:
    using Request = void (MediationAdvertismentsBase::*)();

    void WhenConnected(Request again, Action load);
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestBanner();
    void CreateBanner();
    /// While an advertisement covers the game, that is silent and the back key cannot close what lies
    /// beneath.
    void SetGameCovered(bool covered);
    void HandleInterstitialClosed();
    void HandleRewardEarned();
    void HandleRewardBasedVideoClosed();

    hosted::FullScreenAd interstitial{hosted::FullScreenAd::Kind::Interstitial};
    hosted::FullScreenAd rewardBasedVideo{hosted::FullScreenAd::Kind::Rewarded};
    std::optional<hosted::BannerAd> bannerView;
    std::optional<BannerAdConfig> _bannerAdConfig;
    VoidDelegate interstitialCallback;
    IncentivizedCallback incentivizedCallback;
    BackLock _backLock;
    bool canRequestInterstitial = true;
    bool canRequestRewarded = true;
    bool waitingToShowBanner = false;
};

}  // namespace Pelvar
