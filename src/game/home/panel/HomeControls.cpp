/*
 * Runs the home page's buttons, its daily gift badge and reminders, its ad button and the count of
 * active players. OnEnable subscribes to the ad and stats events and starts the gift watch, and
 * OnDisable drops those two subscriptions. SetButtons connects the taps, which open panels of the
 * upper layers or prepare a match. A match's choices travel in the shared MatchInHand, so the
 * handlers that begin one reset it before they write to it.
 */
#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/home/news/PVL_NewsPanel.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/modes/challenge/PVL_OnlineFriendsPopup.h"
#include "game/modes/tables/PVL_GamePlayMode.h"
#include "game/modes/tournaments/PVL_TournamentsPanel.h"
#include "game/modes/vip/PVL_VIPLobby.h"
#include "game/online/hub/PhotonManager.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/social/messages/PVL_ChatsPanel.h"
#include "game/store/ads/AdReward.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/extras/PVL_ExtraRewards.h"
#include "game/store/gifts/PVL_DailyGiftsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/tree/Nodes.h"

namespace Pelvar {
namespace {

void PlayTapSound() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
}

/// Such a match has no stake; the table only lends its look.
void PlayOnThisDevice(void (PhotonManager::*start)()) {
    PlayTapSound();
    // The order matters: the reset would wipe a tier chosen before it, so the tier is picked last.
    // Without a Basic tier the selection stays as the reset and the start left it.
    const auto begin = [start] {
        MatchInHand::Instance()->ResetValues();
        (*PhotonManager::Instance().*start)();
        std::vector<PVL_Tier> tiers = GameStatics::Data().Tiers;
        std::erase_if(tiers, [](const PVL_Tier& tier) { return tier.TierType != PVL_Tier::Type::Basic; });
        if (tiers.empty()) return;
        // Using the result as an index relies on Range leaving out its upper bound: with 3 tiers
        // it gives 0, 1 or 2.
        MatchInHand::Instance()->SelectedTier = tiers[Random::Range(0, static_cast<int>(tiers.size()))];
    };
    OverScenesElement::Instance()->ShowLoading(begin, Translation::Get("Preparing-Game"));
}

}  // namespace

void PVL_HomePanel::OnEnable() {
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Replace(*this,
                                                                 [this] { UpdateAdButtonInteractable(); });
    // The count of videos watched arrives with the stats.
    PelvarPlayer::PlayerStatsUpdated.Replace(*this, [this] {
        UpdateAdButtonInteractable();
        // A link to a VIP room may have waited for the membership.
        PVL_VIPLobby::CheckRoomLink();
    });
    UpdateAdButtonInteractable();
    SetGiftCountDown();
    ReadActiveCount();
}

// Takes the gift time from the remote configuration first, then settles the notice and the badge
// from one reading of readiness, and leaves the badge to WatchDailyGift from there on.
void PVL_HomePanel::SetGiftCountDown() {
    PVL_DailyGiftsPanel::NextGift = FirebaseRemoteConfigClient::RemoteConfigValues::NextGift;
    const bool ready = PVL_DailyGiftsPanel::IsReadyToClaim();
    GiftReadyNotification(ready);
    DailyGiftReady->SetActive(ready);
    StartStep(WatchDailyGift());
}

// True announces a ready gift unless that was already done; false always goes through, replacing a
// pending announcement with a reminder for the next claim time. One step is kept in
// _giftReadyNotice, so the two cannot both be waiting.
void PVL_HomePanel::GiftReadyNotification(bool giftReady) {
    if (giftReady && GameStatics::Instance()->DailyGiftNotified) return;
    // A claim calls off the word that the gift is ready.
    _giftReadyNotice.Stop();
    _giftReadyNotice = StartStep(NoteDailyGift(giftReady));
}

Step PVL_HomePanel::NoteDailyGift(bool giftReady) {
    // The feed registers the device's channels, and clears whatever was pending, when it wakes.
    while (!PVL_NotificationManager::Instance()) co_await Frames(1);
    if (!giftReady) co_return PVL_NotificationManager::RemindOfDailyGift(PVL_DailyGiftsPanel::ClaimTime());

    co_await Seconds(5);
    // Noted only once it is in, so that leaving home before then leaves it for the next visit.
    bool& notified = GameStatics::Instance()->DailyGiftNotified;
    // Tested again after the wait, since the flag may have been set during those five seconds.
    if (notified) co_return;
    notified = true;
    PVL_NotificationManager::Instance()->AddNotification(
        {.Text = Translation::InEveryLanguage("Daily-Gift-Ready-Notification"),
         .Type = Notification::NotificationType::Gift,
         .OnClick = [] {
             // The entry may outlive this scene.
             if (const auto tab = PVL_NotificationsTab::Instance()) tab->Hide();
             // Both the layer and its panel are looked up at the tap, and a missing one makes the
             // tap do nothing further.
             if (const auto layer = PVL_LevelTwoParent::Instance(); layer && layer->DailyGiftsPanel)
                 layer->DailyGiftsPanel->Show();
         }});
}

Step PVL_HomePanel::WatchDailyGift() {
    // Also a claim made over home takes the badge away.
    while (true) {
        // Polled once a second, so the badge may lag behind a claim, or behind the gift becoming
        // ready, by about that long.
        co_await Seconds(1);
        DailyGiftReady->SetActive(PVL_DailyGiftsPanel::IsReadyToClaim());
    }
}

// Undoes the two subscriptions of OnEnable, which makes them again at the next visit.
void PVL_HomePanel::OnDisable() {
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Remove(*this);
    PelvarPlayer::PlayerStatsUpdated.Remove(*this);
}

void PVL_HomePanel::SetButtons() {
    OnlinePlayButton->OnClick.Replace(*this, PlayOnline);
    LocalPlayButton->OnClick.Replace(*this, [] { PlayOnThisDevice(&PhotonManager::LocalGame); });
    CpuPlayButton->OnClick.Replace(*this, [] { PlayOnThisDevice(&PhotonManager::LoadCpu); });
    VIPLoungeButton->SetInteractable(true);
    VIPLoungeButton->OnClick.Replace(*this, EnterVIPRooms);
    WatchAdButton->OnClick.Replace(*this, [this] { WatchAd(); });
    NewsButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelThreeParent::Instance()->NewsPanel->Show();
    });
    DailyRewardButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelTwoParent::Instance()->DailyGiftsPanel->Show();
    });
    PublicChatButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelTwoParent::Instance()->ChatsPanel->Show();
    });
    CouponsButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelTwoParent::Instance()->CouponsPanel->Show();
    });
    TournamentButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        MatchInHand::Instance()->ResetValues();
        PVL_LevelTwoParent::Instance()->TournamentsPanel->Show();
    });

    OptionsToggle& storeTab = *PVL_NavBar::Instance()->Toggles[PVL_NavBar::StoreTab];
    StoreButton->SetInteractable(storeTab.HasScreen());
    // The handler belongs to the tab, not to this page, because it holds a reference to the tab.
    // It forwards the tap, so the store opens the same way as from the bar.
    StoreButton->OnClick.Replace(storeTab, [&storeTab] { storeTab.OnClick(); });
    FriendsButton->SetInteractable(true);
    FriendsButton->OnClick.Replace(*this, [] {
        PlayTapSound();
        PVL_LevelThreeParent::Instance()->OnlineFriendsPanel->Show();
    });
}

// Shows an interstitial at the first press of each round and then opens the choice of mode; other
// presses open it directly. With a threshold of 3, the presses find the counter at 0, 1 and 2, the
// third sets it back to 0, and the fourth shows an ad again. A threshold of 1 or less shows one at
// every press.
void PVL_HomePanel::PlayOnline() {
    MatchInHand::Instance()->ResetValues();
    MatchInHand::Instance()->GameMode = MatchInHand::OnlineGameMode::Normal;
    PlayTapSound();

    PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
    // Guarded by the popup layer, whose reference it holds, since the ad may call back much later.
    const Action pickMode = popups.Guard([&popups] { popups.GamePlayModePanel->Show(); });
    int& presses = GameStatics::ONLINE_INTERSTITIAL_VIEWED;
    if (presses == 0) {
        MediationAdvertismentsBase::Instance()->ShowInterstitial(pickMode);
    } else {
        pickMode();
    }
    if (++presses >= GameStatics::Data().RemoteConfig.UsedConfigs().OnlinePlayThresholdBeforeAd) presses = 0;
}

void PVL_HomePanel::ShowVIPLobby() {
    if (const auto layer = PVL_LevelTwoParent::Instance(); layer && layer->VIPLobby)
        layer->VIPLobby->ShowLobby();
}

void PVL_HomePanel::EnterVIPRooms() {
    PlayTapSound();
    MatchInHand& state = *MatchInHand::Instance();
    // The reset comes before the mode is set, or it would undo it.
    state.ResetValues();
    state.GameMode = MatchInHand::OnlineGameMode::VIP;
    GenericPopUp::ShowLoading();
    // Cleared before connecting, so that a mark left by an earlier, deliberate disconnection does
    // not carry over into this attempt.
    state.DisconnectedManually = false;
    PhotonManager::Instance()->ConnectToPhoton();
}

// The button serves two ways to earn, so it stays usable while either one is open.
void PVL_HomePanel::UpdateAdButtonInteractable() {
    WatchAdButton->SetInteractable(AdReward::CanWatch() ||
                                   PelvarPlayer::LocalStats().CanGetMoreShareRewards());
}

// The ad plays directly only when one is loaded and no share reward is left; otherwise the popup
// opens, even if an ad is ready.
void PVL_HomePanel::WatchAd() {
    PlayTapSound();
    // The popup offers both ways to earn, each while it is open to the player.
    if (!MediationAdvertismentsBase::Instance()->IsRewardedAdAvailable() ||
        PelvarPlayer::LocalStats().CanGetMoreShareRewards())
        return PVL_LevelThreeParent::Instance()->ExtraRewardsPanel->Show();
    // Blocks a second tap while the ad runs. UpdateAdButtonInteractable decides anew when another
    // ad has loaded or the stats change.
    WatchAdButton->SetInteractable(false);
    AdReward::Watch();
}

// Reads the count once per call. A failed read is logged and leaves the label and its parent as
// they were; an answer that does not decode shows the default count instead.
void PVL_HomePanel::ReadActiveCount() {
    const auto show = [this](const hosted::Result<hosted::Snapshot>& read) {
        if (!read)
            return GameStatics::GeneralDebugLogger.LogError(":SubscribeToActiveCountChanges, error:" +
                                                            read.Error);
        ActivePlayersCount->SetText(
            std::to_string(read.Value.As<GameStatistics>().value_or(GameStatistics{}).ActiveUsers));
        ActivePlayersCount->GetNode().Parent()->SetActive(true);
    };
    // Guarded because the answer may arrive after this page has gone.
    hosted::Backend::Instance().Database.Get(protocol::tree::GameStatistics, Guard(show));
}

}  // namespace Pelvar
