#include "base/Format.h"
#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/home/news/PVL_NewsPanel.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/modes/tables/PVL_GamePlayMode.h"
#include "game/online/hub/PhotonManager.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/ads/PVL_WatchAdPopup.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/gifts/PVL_DailyGiftsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"

namespace Pelvar {
namespace {

void PlayTapSound() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
}

/// Such a match has no stake; the table only lends its look.
void PlayOnThisDevice(void (PhotonManager::*start)()) {
    PlayTapSound();
    const auto begin = [start] {
        GameStatics::Instance()->ResetValues();
        (*PhotonManager::Instance().*start)();
        std::vector<PVL_Tier> tiers = GameStatics::Data().Tiers;
        std::erase_if(tiers, [](const PVL_Tier& tier) { return tier.TierType != PVL_Tier::Type::Basic; });
        if (tiers.empty()) return;
        GameStatics::Instance()->SelectedTier = tiers[Random::Range(0, static_cast<int>(tiers.size()))];
    };
    OverScenesElement::Instance()->ShowLoading(begin, Translation::Get("Preparing-Game"));
}

/// Shaped before the amount goes in, so that its digits stay as they are in every language.
std::string AdRewardMessage(int coins) {
    return base::Format(Translation::Get("WatchAd-Reward-Message"), Extensions::ToKFormat(coins));
}

void ShowAdOutcome(std::string_view titleKey, std::string message) {
    PVL_WatchAdPopup& popup = *PVL_LevelThreeParent::Instance()->WatchAdPopup;
    popup.Title->SetText(Translation::Get(titleKey));
    popup.Message->Rich = true;
    popup.Message->SetText(std::move(message));
    popup.Show();
}

void ClaimAdReward() {
    GenericPopUp::ShowLoading();
    PelvarCloudMethods::ClaimReward(
        "Watch_Ad", "",
        [](int coins) {
            GenericPopUp::HideLoading();
            ShowAdOutcome("WatchAd-Success-Title", AdRewardMessage(coins));
        },
        [](int) {
            GenericPopUp::HideLoading();
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        });
}

}  // namespace

void PVL_HomePanel::OnEnable() {
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Replace(*this,
                                                                 [this] { UpdateAdButtonInteractable(); });
    // The count of videos watched arrives with the stats.
    PelvarPlayer::PlayerStatsUpdated.Replace(*this, [this] { UpdateAdButtonInteractable(); });
    UpdateAdButtonInteractable();
    PVL_DailyGiftsPanel::NextGift = FirebaseRemoteConfigClient::RemoteConfigValues::NextGift;
    ReadActiveCount();
}

void PVL_HomePanel::OnDisable() {
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Remove(*this);
    PelvarPlayer::PlayerStatsUpdated.Remove(*this);
}

void PVL_HomePanel::SetButtons() {
    OnlinePlayButton->OnClick.Replace(*this, PlayOnline);
    LocalPlayButton->OnClick.Replace(*this, [] { PlayOnThisDevice(&PhotonManager::LocalGame); });
    CpuPlayButton->OnClick.Replace(*this, [] { PlayOnThisDevice(&PhotonManager::LoadCpu); });
    WatchAdButton->OnClick.Replace(*this, [this] { WatchAd(); });
    NewsButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelThreeParent::Instance()->NewsPanel->Show();
    });
    DailyRewardButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelTwoParent::Instance()->DailyGiftsPanel->Show();
    });
    CouponsButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelTwoParent::Instance()->CouponsPanel->Show();
    });

    OptionsToggle& storeTab = *PVL_NavBar::Instance()->Toggles[PVL_NavBar::StoreTab];
    StoreButton->SetInteractable(storeTab.HasScreen());
    StoreButton->OnClick.Replace(storeTab, [&storeTab] { storeTab.OnClick(); });
}

void PVL_HomePanel::PlayOnline() {
    GameStatics::Instance()->ResetValues();
    GameStatics::Instance()->GameMode = GameStatics::OnlineGameMode::Normal;
    PlayTapSound();

    PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
    const Action pickMode = popups.Guard([&popups] { popups.GamePlayModePanel->Show(); });
    int& presses = GameStatics::ONLINE_INTERSTITIAL_VIEWED;
    if (presses == 0) {
        MediationAdvertismentsBase::Instance()->ShowInterstitial(pickMode);
    } else {
        pickMode();
    }
    if (++presses >= GameStatics::Data().RemoteConfig.UsedConfigs().OnlinePlayThresholdBeforeAd) presses = 0;
}

void PVL_HomePanel::UpdateAdButtonInteractable() {
    WatchAdButton->SetInteractable(PelvarPlayer::LocalStats().CanWatchAd() &&
                                   MediationAdvertismentsBase::Instance()->IsRewardedAdAvailable());
}

void PVL_HomePanel::WatchAd() {
    PlayTapSound();
    WatchAdButton->SetInteractable(false);
    MediationAdvertismentsBase::Instance()->ShowRewardBasedVideo(Guard([](bool earned) {
        if (earned) return ClaimAdReward();
        ShowAdOutcome("WatchAd-Failed-Title", Translation::Get("WatchAd-Failed-Message"));
    }));
}

void PVL_HomePanel::ReadActiveCount() {
    const auto show = [this](const hosted::Result<hosted::Snapshot>& read) {
        if (!read)
            return GameStatics::GeneralDebugLogger.LogError(":SubscribeToActiveCountChanges, error:" +
                                                            read.Error);
        ActivePlayersCount->SetText(
            std::to_string(read.Value.As<GameStatistics>().value_or(GameStatistics{}).ActiveUsers));
        ActivePlayersCount->GetNode().Parent()->SetActive(true);
    };
    hosted::Backend::Instance().Database.Get("GameStatistics", Guard(show));
}

}  // namespace Pelvar
