#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Prelude.h"
#include "game/modes/leaderboards/TopWinnerEntry.h"
#include "records/Events.h"

namespace Pelvar {

/// The home tab. It starts the home scene's other screens, and leads into every way to play.
class PVL_HomePanel final : public Component {
public:
    using WinnerListCallback = std::function<void(const std::vector<TopWinnerEntry>&)>;

    struct GameStatistics {
        int ActiveUsers = 0;

        JSON_FIELDS(ActiveUsers)
    };

    /// Tells the player about those who have joined through their link since the last check.
    void CheckReferralRewards();
    /// Opens one special offer: the first one-time offer not yet shown, or else a repeatable one at random.
    static void ShowOffer();
    void UpdateAdButtonInteractable();
    /// The badge on the coupons button, for offers that the player has not looked at.
    void ShowCouponsAvailable(bool shown);
    /// Opens the VIP lobby, unless it is open.
    static void ShowVIPLobby();
    /// Last week's best players, the best first. Every caller is answered once; after a failed read the list
    /// is empty, and the next call reads again.
    void FetchTopWinners(WinnerListCallback callback);
    /// Opens last week's winners when the news says they are due.
    void ListenForWeeklyWinners();
    /// The daily gift's reminders: while it is not ready, the device's for the next claim time; once it is,
    /// an entry in the feed, once a run.
    void GiftReadyNotification(bool giftReady);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr HvDebugLogger _debugLogger{};

    // HomeStartUp.cpp
    static void NoteVisit();
    static void CheckVIPInvite();
    static void ShowBalances();
    static void OnSceneLoaded();
    void CheckTournament();
    void ShowVIPTagline();
    /// The VIP tile: into the room service's VIP lobby, whose handler then opens the lobby screen.
    static void EnterVIPRooms();

    // HomeControls.cpp
    void SetButtons();
    void ReadActiveCount();
    static void PlayOnline();
    void WatchAd();

    // HomeEvents.cpp
    void CheckEvents();
    void CheckOffers();
    void PlaceFeaturedOffer();
    void LoadActiveEventImages(const Events& event);
    void LoadEventImage(const Events& event, const std::string& picture,
                        std::function<void(const Sprite&)> onLoaded);
    void EventCounter();
    Step CountDownTo(JDateTime eventEndDate);
    /// `format` takes a literal.
    void ShowTimeLeft(JDateTime end, std::string_view format);

    /// The badge on the gift button, shown while the daily gift can be claimed.
    void SetGiftCountDown();
    Step WatchDailyGift();
    Step NoteDailyGift(bool giftReady);

    Element<Button> OnlinePlayButton{this, "PlayOnline"};
    Element<Button> LocalPlayButton{this, "PlayLocal"};
    Element<Button> CpuPlayButton{this, "PlayComputer"};
    Element<Button> WatchAdButton{this, "WatchAdButton"};
    Element<Button> StoreButton{this, "StoreButton"};
    Element<Button> FriendsButton{this, "FriendsButton"};
    Element<Button> CouponsButton{this, "CouponsButton"};
    Element<Node> CouponsAvailable{this, "CouponsAvailable"};
    Element<Button> DailyRewardButton{this, "DailyRewardButton"};
    Element<Node> DailyGiftReady{this, "DailyGiftReady"};
    Element<Button> NewsButton{this, "NewsButton"};
    Element<Button> PublicChatButton{this, "PublicChatButton"};
    Element<Button> TournamentButton{this, "TournamentButton"};
    Element<Node> _noTournament{this, "NoTournament"};
    Element<Button> VIPLoungeButton{this, "VIPLoungeButton"};
    Element<Label> VIPTagline{this, "VIPTagline"};
    Element<Label> ActivePlayersCount{this, "ActivePlayersCount"};
    Element<Button> EventsButton{this, "EventsButton"};
    Element<Image> EventLogo{this, "EventLogo"};
    Element<Label> EventTimer{this, "EventTimer"};

    Job _giftReadyNotice;
    std::optional<std::vector<TopWinnerEntry>> _winnersList;
    /// Not empty while the winners are being read.
    std::vector<WinnerListCallback> _waitingForWinners;
};

}  // namespace Pelvar
