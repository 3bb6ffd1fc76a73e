/*
 * Starts the home page and decides which popups greet the player. Start resets the match choices,
 * runs the checks for events, offers, referrals and links, prepares the neighbouring panels, and
 * connects the buttons last. OnSceneLoaded is only registered there and opens its popups when the
 * loading screen reports that the scene is in. A flag kept for the whole run separates the first
 * home screen from the later ones.
 */
#include "engine/core/Random.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/bans/BansHandler.h"
#include "game/account/sharing/Invitations.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/foundation/MatchKinds.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/home/rating/PVL_RateUsPopup.h"
#include "game/modes/leaderboards/PVL_LeaderboardPanel.h"
#include "game/modes/tables/PVL_OnlinePlayPanel.h"
#include "game/modes/vip/PVL_VIPLobby.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/social/gifts/PVL_ReceiveGiftsPanel.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/referral/PVL_ReferralPopup.h"
#include "game/store/rerent/PVL_RerentPopup.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "game/ui/text/UILanguageSelector.h"
#include "records/FindBy.h"

namespace Pelvar {
namespace {

using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;

/// No home screen has been made in this run.
bool isFirstTime = true;

}  // namespace

REGISTER_COMPONENT(PVL_HomePanel);

void PVL_HomePanel::Start() {
    UILanguageSelector::KeepToOfferedLanguages();
    NoteVisit();
    MatchInHand::Instance()->ResetValues();
    UpdateAdButtonInteractable();
    ListenForWeeklyWinners();
    CheckEvents();
    CheckOffers();
    CheckTournament();
    CheckReferralRewards();
    // The invitation is checked before the lobby looks at the link, so that the lobby does not see
    // one to an unknown table. The handler below keeps the same order for links that arrive later.
    CheckVIPInvite();
    PVL_VIPLobby::CheckRoomLink();
    FirebaseDynamicLinksClient::RoomLinkReceived.Replace(*this, [] {
        CheckVIPInvite();
        PVL_VIPLobby::CheckRoomLink();
    });
    MediationAdvertismentsBase::Instance()->SetBannerConfig(RemoteValues::BannerAdConfig);
    PelvarPlayer::UpdatePlayerState(PlayerState::Online);

    PVL_LevelOneParent::Instance()->LeaderboardPanel->Init();
    if (PVL_FriendsPanel* friends = PVL_FriendsPanel::Find()) friends->Init();
    if (PVL_StorePanel* store = PVL_StorePanel::Find()) {
        // Prepared before it is given the balance to show.
        store->Init();
        store->UpdateStoreCoins(PelvarPlayer::LocalStats().Coins);
    }
    PVL_LevelTwoParent::Instance()->OnlinePlayPanel->Init();
    PVL_NotificationsTab::Instance()->Init();
    if (PVL_ReceiveGiftsPanel* gifts = PVL_LevelThreeParent::Instance()->ReceiveGiftsPanel.Get())
        gifts->Init();

    ShowBalances();
    OverScenesElement::OnSceneLoaded().Add(*this, OnSceneLoaded);
    ShowVIPTagline();
    SetButtons();
}

// The first visit of a run clears the mark of an unfinished profile and seeds the happy events.
// Later visits, such as the return from a match, refresh the inventory and report the first and
// fifth game, tested by exact count.
void PVL_HomePanel::NoteVisit() {
    if (std::exchange(isFirstTime, false)) {
        Prefs::DeleteKey(BansHandler::ProfileNotCompleteKey);
        Invitations::CachePictures();
        // Range leaves out its upper bound, so this gives 5 or 6. Neither passes the "more than 6"
        // test in OnSceneLoaded; from 6, one more happy event is enough.
        GameStatics::HappyEvents = Random::Range(5, 7);
        return;
    }
    PelvarPlayer::GetPlayerInventory();
    const int games = PelvarPlayer::LocalStats().Games;
    if (games == 1) LogEventEverywhere("played_first_game", false);
    if (games == 5) LogEventEverywhere("played_five_games", false);
}

void PVL_HomePanel::CheckTournament() {
    const bool anyActive = !RemoteValues::Tournament.ActiveTournaments.empty();
    TournamentButton->SetActive(anyActive);
    _noTournament->SetActive(!anyActive);
}

// A link without a tier or a room is left alone. A complete one must name a game type within the
// known range and an existing VIP tier, or it is emptied.
void PVL_HomePanel::CheckVIPInvite() {
    DynamicLinkParameters& link = FirebaseDynamicLinksClient::Parameters;
    if (link.TierId.empty() || link.RoomId.empty()) return;
    const bool isKnownType =
        link.GameType >= GamePlayType::Default && link.GameType <= GamePlayType::FreeForAll;
    if (isKnownType && FindBy(GameStatics::Data().VIPTiers, &PVL_Tier::Id, link.TierId)) return;
    _debugLogger.Log("[HomePanel]::CheckVIPInvite : Dropped a link to an unknown table.");
    // With these empty, later calls stop at the first test. A valid link stays in place, since
    // PVL_VIPLobby::CheckRoomLink is also called again when the stats are updated.
    link.TierId.clear();
    link.RoomId.clear();
    link.Grant.clear();
}

void PVL_HomePanel::ShowBalances() {
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    PVL_NavBar& bar = *PVL_NavBar::Instance();
    bar.UpdateCoins(stats.Coins, false);
    bar.TopBar->PowderCount->SetText("x" + Extensions::ToKFormat(stats.PowderUses));
}

void PVL_HomePanel::ShowVIPTagline() {
    const auto& tiers = GameStatics::Data().VIPTiers;
    // The amount comes from the last tier in the configured order, or is 0 if there are no tiers.
    const std::string amount = Extensions::ToFullFormat(tiers.empty() ? 0 : tiers.back().Reward);
    LanguageSelector::ShowTexts(*VIPTagline, Translation::InEveryLanguage("VIP-Tagline", amount));
}

// The rating and referral popups exclude each other, with rating first. The rent and offer popups
// are decided separately, so they may open in addition to one of those.
void PVL_HomePanel::OnSceneLoaded() {
    PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
    if (PVL_RateUsPopup::IsDue()) {
        popups.RateUsPopup->Show();
    } else if (PVL_ReferralPopup::IsDue()) {
        popups.ReferralPopup->Show();
    }
    // Cleaning comes before the next test, which looks at the expired items. The inventory may be
    // missing, so both lines check for it.
    if (PelvarPlayer::Inventory) PelvarPlayer::Inventory->CleanExpiredItems(GameStatics::Data().Items);
    if (PelvarPlayer::Inventory && !PelvarPlayer::Inventory->ExpiredItems.empty()) popups.RerentPopup->Show();
    // ShowOffer sets the count back to 0 once there is a list of offers, so the next one has to be
    // earned again.
    if (GameStatics::HappyEvents > 6) ShowOffer();
}

}  // namespace Pelvar
