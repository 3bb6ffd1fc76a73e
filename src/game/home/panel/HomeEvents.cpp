/*
 * Picks the running event and the event whose prizes are to be shown, loads their pictures and
 * keeps the event button's timer. CheckEvents stores both choices in GameStatics, where the
 * callbacks and EventCounter find them later. The button stays hidden until both pictures of the
 * active event have been answered for, and the countdown starts at that point.
 */
#include <fmt/format.h>

#include "engine/device/Prefs.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/modes/leaderboards/PVL_EventLeaderboard.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "protocol/Storage.h"

namespace Pelvar {
namespace {

// The placeholders are days, hours, minutes and seconds, from 0 to 3. With 4 days and 7 hours
// left, the numbers read 4 and 07.
constexpr std::string_view DaysAndHours = "{0:D1}d {1:D2}h";

// Never negative, so a countdown ends on exactly zero, however late its last step wakes.
TimeSpan TimeUntil(JDateTime end) {
    return std::max(TimeSpan{}, end - JDateTime::Now());
}

PVL_EventLeaderboard* EventBoard() {
    const auto layer = PVL_LevelThreeParent::Instance();
    return layer ? layer->EventLeaderboard.Get() : nullptr;
}

}  // namespace

void PVL_HomePanel::CheckEvents() {
    EventsButton->SetActive(false);
    GameStatics::ActiveEvent.reset();
    GameStatics::ActiveRewardEvent.reset();
    const std::string version = GameStatics::CurrentVersion();
    // The loop does not stop at a match, so if several events qualify the last one in the list
    // wins. The two choices are independent of each other.
    for (const Events& event : GameStatics::Data().Events) {
        if (event.IsActive(version)) GameStatics::ActiveEvent = event;
        if (event.IsRewardPageActive(version, Prefs::HasKey(event.RewardSeenKey())))
            GameStatics::ActiveRewardEvent = event;
    }
    EventsButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (PVL_EventLeaderboard* board = EventBoard()) board->ShowActiveEvent();
    });
    if (GameStatics::ActiveEvent) LoadActiveEventImages(*GameStatics::ActiveEvent);
    if (GameStatics::ActiveRewardEvent) {
        LoadEventImage(*GameStatics::ActiveRewardEvent, "logo", [](const Sprite& logo) {
            PVL_EventLeaderboard* board = EventBoard();
            if (!board) return;
            board->RewardEventLogo = logo;
            board->ShowReward();
        });
    }
}

void PVL_HomePanel::LoadActiveEventImages(const Events& event) {
    // The counter is shared because both picture callbacks hold a copy of this function. It goes
    // from 2 to 1 at the first answer and to 0 at the second, in whichever order they come. A
    // failed download counts too, since LoadEventImage then hands over an empty sprite.
    const auto arrived = [this, missing = std::make_shared<int>(2)] {
        if (--*missing > 0) return;
        EventsButton->SetActive(true);
        EventsButton->SetInteractable(true);
        if (PVL_EventLeaderboard* board = EventBoard()) board->FetchLeaderboard();
        EventCounter();
    };
    LoadEventImage(event, "logo", [this, arrived](const Sprite& logo) {
        EventLogo->SetSprite(logo);
        if (PVL_EventLeaderboard* board = EventBoard()) board->ActiveEventLogo = logo;
        arrived();
    });
    LoadEventImage(event, "rules", [arrived](const Sprite& rules) {
        if (PVL_EventLeaderboard* board = EventBoard()) board->ActiveEventRules = rules;
        arrived();
    });
}

void PVL_HomePanel::LoadEventImage(const Events& event, const std::string& picture,
                                   std::function<void(const Sprite&)> onLoaded) {
    // A missing picture is logged and left blank: without it the event still runs and pays its prizes.
    auto loaded = Guard(std::move(onLoaded));
    FirebaseStorageClient::GetSpriteFromLocation(
        fmt::format("{}/{}/{}.png", protocol::storage::Events, event.EventId, picture), "", loaded,
        [loaded, picture, id = event.EventId](FirebaseStorageClient::DownloadState) mutable {
            _debugLogger.LogError("[HomePanel]::LoadEventImages : Failed to load event " + picture +
                                  ", eventId=" + id);
            loaded(Sprite());
        });
}

void PVL_HomePanel::EventCounter() {
    if (!GameStatics::ActiveEvent) return;
    const JDateTime end = GameStatics::ActiveEvent->EndDate;
    // A step is started only on an active page; elsewhere, or with three days or more to go, the
    // time is written once.
    if (TimeUntil(end).Days() < 3 && GetNode().ActiveInHierarchy()) {
        StartStep(CountDownTo(end));
    } else {
        ShowTimeLeft(end, DaysAndHours);
    }
}

// With 90 minutes left it rewrites the text every 60 seconds, then every second within the last
// hour, and stops after showing zero. With two hours or more the loop is not entered and the text
// is set once, with days if there are any.
Step PVL_HomePanel::CountDownTo(JDateTime eventEndDate) {
    TimeSpan left = TimeUntil(eventEndDate);
    for (; left.Milliseconds < 2 * MillisecondsPerHour; left = TimeUntil(eventEndDate)) {
        const bool isLastHour = left.Milliseconds < MillisecondsPerHour;
        ShowTimeLeft(eventEndDate, isLastHour ? "{2:D2}m {3:D2}s" : "{1:D2}h {2:D2}m {3:D2}s");
        if (left.Milliseconds == 0) co_return;
        co_await RealSeconds(isLastHour ? 1 : 60);
    }
    ShowTimeLeft(eventEndDate, left.Days() > 0 ? "{0:D1}d {1:D2}h {2:D2}m" : "{1:D2}h {2:D2}m");
}

void PVL_HomePanel::ShowTimeLeft(JDateTime end, std::string_view format) {
    // Also in the units of a language chosen meanwhile.
    EventTimer->Follow([end, format] { return Extensions::FormatTimeLeft(TimeUntil(end), format); });
}

}  // namespace Pelvar
