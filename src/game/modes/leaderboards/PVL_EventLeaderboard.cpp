/*
 * Runs one popup with two uses: the running event's rules and board, and the ended event's result
 * page. ShowActiveEvent starts a read, lays out the pages and opens; the read's answer goes
 * through FillList, which ranks rows by their position in the reply and fills the player's own
 * fixed row. ShowReward takes a back lock, opens on a loading state and lets ShowPlace decide
 * between won and lost, and the reward button then leads to Claim. The two uses share the holders
 * and the logo, so each opening sets which holders are active.
 */
#include "game/modes/leaderboards/PVL_EventLeaderboard.h"

#include <fmt/format.h>

#include "base/Format.h"
#include "engine/device/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/modes/leaderboards/BoardRow.h"
#include "game/modes/leaderboards/EventPrizes.h"
#include "game/modes/leaderboards/PVL_LeaderboardPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/Refusals.h"

namespace Pelvar {
namespace {

using State = ListStates::State;

// The rest position of the rules and board pages.
constexpr float defaultYPos = 0;
constexpr float SlideSeconds = 0.15f;
constexpr HvDebugLogger DebugLogger{};

// Rows sit under this path keyed by user id, which lets TryFetchLocalEntry read a single row and
// FetchRewardLeaderboard compare keys.
std::string BoardPath(const Events& event) {
    return PVL_LeaderboardPanel::GetLeaderboardRoot() + "/" + event.EventId;
}

// Built from the local profile, with no score set, so it can stand in for the player before, or
// without, a row from the board.
LeaderBoardEntry OwnRecord() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    return {.UserId = PelvarPlayer::UserId(),
            .DisplayName = profile.DisplayName,
            .AvatarUrl = profile.AvatarUrl,
            .VIPUntil = PelvarPlayer::LocalStats().VIPUntil};
}

}  // namespace

REGISTER_COMPONENT(PVL_EventLeaderboard);

void PVL_EventLeaderboard::Start() {
    RulesButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        SwitchPanels(Panel::Rules);
    });
    GotItButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        SwitchPanels(Panel::Leaderboard);
    });
    RewardButton->OnClick.Add(*this, [this] { OnRewardButton(); });
    _states->Retry->OnClick.Add(*this, [this] { FetchLeaderboard(); });
}

// Creates the row pools on the first fetch; later calls return at once. With 30 entries and 3
// leader rows the pools hold 27 and 3, together exactly one full board, so FillList never asks for
// more than they can keep.
void PVL_EventLeaderboard::Init() {
    if (std::exchange(initialized, true)) return;
    _leaderboardEntryPool = {"modes/leaderboard-row", MAX_LEADERBOARD_ENTRIES - LEADER_ENTRY_POOL_COUNT,
                             EntriesParent.Get()};
    _leaderboardEntryPool.MaxPooledObjects = MAX_LEADERBOARD_ENTRIES - LEADER_ENTRY_POOL_COUNT;
    _leaderEntryPool = {"modes/event-leader-row", LEADER_ENTRY_POOL_COUNT, EntriesParent.Get()};
    _leaderEntryPool.MaxPooledObjects = LEADER_ENTRY_POOL_COUNT;
}

// Does nothing without a running event or while the popup is already showing, so a reward page
// that is open is not replaced.
void PVL_EventLeaderboard::ShowActiveEvent() {
    if (!GameStatics::ActiveEvent || IsShowing()) return;
    const Events& event = *GameStatics::ActiveEvent;
    FetchLeaderboard();
    const bool firstTime = !Prefs::HasKey(event.RulesReadKey());
    // The key is written as soon as the rules are opened, not when the player confirms them, so
    // closing early also counts as read.
    if (firstTime) Prefs::SetInt(event.RulesReadKey(), 1);
    ShowRules(event);
    LeaderboardRulesHolder->SetActive(firstTime);
    LeaderboardScrollHolder->SetActive(!firstTime);
    // The reward page may have been left active by an earlier ShowReward, which also hid the close
    // button that is turned on again below.
    LeaderboardRewardHolder->SetActive(false);
    // SwitchPanels leaves the page it hid below its rest position, so both are put back before
    // opening.
    for (Node* page : {LeaderboardRulesHolder.Get(), LeaderboardScrollHolder.Get()})
        page->SetAnchoredPosition({0, defaultYPos});
    LogoImage->SetSprite(ActiveEventLogo);
    RulesImage->SetSprite(ActiveEventRules);
    CloseButton->SetActive(true);
    // Its own back handler, so that it closes however it was opened.
    ShowWithBack();
}

void PVL_EventLeaderboard::ShowRules(const Events& event) {
    RulesText->SetUnshapedText(event.Rules.empty() ? std::string() : LanguageSelector::Pick(event.Rules));
    RulesText->SetActive(!event.Rules.empty());
    // Rows from an earlier opening are removed first, or the prizes would be listed twice. Each is
    // deactivated before it is destroyed.
    for (Node* row : PrizeRows->Children()) {
        row->SetActive(false);
        row->Destroy();
    }
    // Stops at the shorter of the event's prize list and PrizePlaces. Places count from 0 here and
    // from 1 on screen, so index 0 reads "1. ...".
    for (std::size_t place = 0; place < event.Prizes.size() && place < Events::PrizePlaces; ++place) {
        Label& row = Layout::Instantiate<Label>("modes/event-prize-row", *PrizeRows);
        row.SetUnshapedText(base::Format("{0}. {1}", place + 1, DescribePrizes(event.Prizes[place])));
    }
}

// Slides one page out and the other in. Both travel their own height plus 100: a page 900 high
// starts, or ends, at -1000. The incoming one waits 0.1 s of the other's 0.15 s, so they overlap
// for 0.05 s and the change takes 0.25 s.
void PVL_EventLeaderboard::SwitchPanels(Panel panel) {
    if (panel != Panel::Rules && panel != Panel::Leaderboard) return;
    Node& show = panel == Panel::Rules ? *LeaderboardRulesHolder : *LeaderboardScrollHolder;
    Node& hide = panel == Panel::Rules ? *LeaderboardScrollHolder : *LeaderboardRulesHolder;
    for (Node* page : {&show, &hide}) page->SetAnchoredPosition({0, defaultYPos});
    show.SetActive(true);
    show.SetAnchoredPosition({0, -(show.Size().y + 100)});
    // The outgoing page stays active until its slide ends, otherwise it would vanish at once.
    Tweens::AnchorMoveY(hide, -(hide.Size().y + 100), SlideSeconds)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [&hide] { hide.SetActive(false); });
    Tweens::AnchorMoveY(show, defaultYPos, SlideSeconds)
        .SetDelay(0.1f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_EventLeaderboard::FetchLeaderboard() {
    if (!GameStatics::ActiveEvent) return;
    Init();
    // The loading and failed states are shown only when there are no rows yet. On a repeated read
    // the old rows stay visible, also if that read fails.
    if (leaderboardData.empty()) _states->Show(State::Loading);
    // Hidden until FillList has set the place and score for this read.
    MyPermEntry->SetActive(false);
    const auto onRead = [this](const hosted::Result<hosted::Snapshot>& read) {
        if (!read) {
            DebugLogger.LogError("[FetchLeaderboard]:: Request is faulted.");
            if (leaderboardData.empty()) _states->Show(State::Failed);
            return;
        }
        std::vector<LeaderBoardEntry> entries;
        for (const hosted::Snapshot& row : read.Value.Children()) entries.push_back(BoardRow::ToEntry(row));
        FillList(std::move(entries));
    };
    hosted::Backend::Instance().Database.Get(BoardPath(*GameStatics::ActiveEvent),
                                             {.LimitToFirst = MAX_LEADERBOARD_ENTRIES}, Guard(onRead));
}

void PVL_EventLeaderboard::FillList(std::vector<LeaderBoardEntry> entries) {
    leaderboardData = std::move(entries);
    const std::string& scoreFormat = GameStatics::ActiveEvent->ScoreFormat;
    const int n = static_cast<int>(leaderboardData.size());
    const bool full = n >= MAX_LEADERBOARD_ENTRIES;
    // A first guess for a player who is not among the rows. With 12 rows the place is "13"; with a
    // full 30 it is "+30", as the true place is unknown. The loop below overwrites it when the own
    // row turns up.
    MyPermEntry->SetEntry(full ? n : n + 1, OwnRecord(), scoreFormat, full ? "+{0}" : "{0}", false);

    // Rows of the previous fill go back to their pools before new ones are taken, so a refresh
    // does not add to the old list.
    _leaderboardEntryPool.ResetAllPooledObjects();
    _leaderEntryPool.ResetAllPooledObjects();
    bool ownFound = false;
    for (int i = 0; i < n; ++i) {
        const LeaderBoardEntry& entry = leaderboardData[static_cast<std::size_t>(i)];
        const bool isMine = entry.UserId == PelvarPlayer::UserId();
        // Indices 0 to 2 get the leader layout and the rest the plain one. Both are
        // LeaderboardEntry rows, so they are filled the same way.
        LeaderboardEntry& row =
            *(i < LEADER_ENTRY_POOL_COUNT ? _leaderEntryPool.GetObject() : _leaderboardEntryPool.GetObject());
        // The player's own row does not open a profile card.
        row.SetEntry(i + 1, entry, scoreFormat, "{0}", !isMine);
        if (isMine) {
            ownFound = true;
            MyPermEntry->SetEntry(i + 1, entry, scoreFormat, "{0}", false);
        }
    }
    // Asked only when the board is full. A shorter reply already holds the whole board, so a
    // player missing from it has no row to read.
    if (!ownFound && full) TryFetchLocalEntry(n);
    _states->Show(n == 0 ? State::Empty : State::Ready);
    MyPermEntry->SetActive(true);
}

void PVL_EventLeaderboard::TryFetchLocalEntry(int place) {
    const auto onRead = [this, place](const hosted::Result<hosted::Snapshot>& read) {
        if (!read) return DebugLogger.LogError("[TryFetchLocalEntry]:: Request is faulted.");
        if (!read.Value.Exists()) return DebugLogger.Log("[TryFetchLocalEntry]:: No data found.");
        // The answer comes later, and the event may have been cleared in the meantime.
        if (!GameStatics::ActiveEvent) return;
        MyPermEntry->SetEntry(place, BoardRow::ToEntry(read.Value), GameStatics::ActiveEvent->ScoreFormat,
                              "+{0}", false);
    };
    hosted::Backend::Instance().Database.Get(
        BoardPath(*GameStatics::ActiveEvent) + "/" + PelvarPlayer::UserId(), {}, Guard(onRead));
}

void PVL_EventLeaderboard::OnEnable() {
    EventCounter();
}

void PVL_EventLeaderboard::OnDisable() {
    _countDown.Stop();
}

// Stops the running countdown before starting another, so that two never write to the same label.
// OnDisable stops it as well, and the next OnEnable computes the time afresh.
void PVL_EventLeaderboard::EventCounter() {
    if (!GameStatics::ActiveEvent) return;
    _countDown.Stop();
    _countDown = StartStep(CountDown(GameStatics::ActiveEvent->EndDate));
}

// Picks the text and the pace by the time left. From three days up, and from two hours up to three
// days, it writes once and ends; under an hour it rewrites the text each second. With 50 minutes
// left it shows minutes and seconds, with 30 hours left days, hours and minutes.
Step PVL_EventLeaderboard::CountDown(JDateTime end) {
    for (;;) {
        // Clamped at zero, so a moment past the end meets the test for exactly zero below.
        const TimeSpan left = std::max(TimeSpan{}, end - JDateTime::Now());
        if (left.Milliseconds == 0) {
            // Once it has ended the board stays as it was; the final places come with the reward page.
            Timer->SetKey("Event-Ended");
            co_return;
        }
        if (left.Days() >= 3)
            co_return Timer->SetUnshapedText(Extensions::FormatTimeLeft(left, "{0:D1}d {1:D2}h"));
        if (left.Milliseconds < MillisecondsPerHour) {
            Timer->SetUnshapedText(Extensions::FormatTimeLeft(left, "{2:D2}m {3:D2}s"));
            co_await RealSeconds(1);
        } else if (left.Milliseconds < 2 * MillisecondsPerHour) {
            Timer->SetUnshapedText(Extensions::FormatTimeLeft(left, "{1:D2}h {2:D2}m {3:D2}s"));
            co_await RealSeconds(60);
        } else {
            co_return Timer->SetUnshapedText(Extensions::FormatTimeLeft(
                left, left.Days() > 0 ? "{0:D1}d {1:D2}h {2:D2}m" : "{1:D2}h {2:D2}m"));
        }
    }
}

void PVL_EventLeaderboard::ShowReward() {
    if (!GameStatics::ActiveRewardEvent || IsShowing()) return;
    LeaderboardRewardHolder->SetActive(true);
    LeaderboardRulesHolder->SetActive(false);
    LeaderboardScrollHolder->SetActive(false);
    CloseButton->SetActive(false);
    RewardLoading->SetActive(true);
    // The button, the player's block and both outcomes stay hidden until ShowPlace knows which of
    // them to show.
    for (Node* part : {&RewardButton->GetNode(), RewardPlayerHolder.Get(), Won.Get(), Lost.Get()})
        part->SetActive(false);
    const LeaderBoardEntry own = OwnRecord();
    PlayerPicture->SetPlayerPicture(own.AvatarUrl, own.UserId, own.IsVIP());
    PlayerName->SetUnshapedText(own.DisplayName);
    // Taken before the read starts and released in OnRewardButton, the button that ShowPlace
    // reveals for a failed read too.
    _rewardLock.Take(TypeName());
    FetchRewardLeaderboard(Guard([this](std::optional<int> place) { ShowPlace(place); }));
    LogoImage->SetSprite(RewardEventLogo);
    Show();
}

void PVL_EventLeaderboard::FetchRewardLeaderboard(std::function<void(std::optional<int>)> onPlace) {
    // Captures no `this`, so it can run after the popup is gone; the callback it passes the place
    // to was guarded by ShowReward.
    const auto onRead = [onPlace](const hosted::Result<hosted::Snapshot>& read) {
        if (!read) {
            DebugLogger.LogError("[FetchRewardLeaderboard]:: Request is faulted.");
            return onPlace(std::nullopt);
        }
        const std::vector<hosted::Snapshot> rows = read.Value.Children();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Key == PelvarPlayer::UserId()) return onPlace(static_cast<int>(i));
        }
        // Not among the rows read. Places count from 0, so this value is one past the last
        // possible index, and ShowPlace takes it as outside the list.
        onPlace(MAX_LEADERBOARD_ENTRIES);
    };
    hosted::Backend::Instance().Database.Get(BoardPath(*GameStatics::ActiveRewardEvent),
                                             {.LimitToFirst = MAX_LEADERBOARD_ENTRIES}, onRead);
}

// Place 2 shows "3". Both MAX_LEADERBOARD_ENTRIES and an unread place show "+30" and the lost
// page; _placeKnown keeps those two apart for OnRewardButton.
void PVL_EventLeaderboard::ShowPlace(std::optional<int> place) {
    _placeKnown = place.has_value();
    _wonReward = place && *place < Events::PrizePlaces;
    const bool inList = place && *place < MAX_LEADERBOARD_ENTRIES;
    PlayerPlace->SetText(inList ? std::to_string(*place + 1) : base::Format("+{0}", MAX_LEADERBOARD_ENTRIES));
    RewardLoading->SetActive(false);
    RewardButton->SetActive(true);
    RewardPlayerHolder->SetActive(true);
    Won->SetActive(_wonReward);
    Lost->SetActive(!_wonReward);
    RewardButtonText->SetKey(_wonReward ? "Event-Claim-Reward" : "Okay");
}

void PVL_EventLeaderboard::OnRewardButton() {
    if (!GameStatics::ActiveRewardEvent || _claiming) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // A copy, because the claim's answers arrive later and must still refer to this event.
    const Events event = *GameStatics::ActiveRewardEvent;
    Hide();
    _rewardLock.Release();
    if (!_wonReward) {
        // A failed read is no loss: the page comes again at the next start.
        if (_placeKnown) MarkRewardSeen(event);
        return;
    }
    // Claim sets this key on the device once the prize was granted or refused as already claimed,
    // so no second request is sent.
    if (Prefs::HasKey(event.GiftId())) {
        MarkRewardSeen(event);
        return ShowAlreadyClaimed();
    }
    Claim(event);
}

// _claiming blocks another press until one of the two answers arrives, and both answers clear it
// and the loading popup first. Success and an earlier claim record the gift and mark the page
// seen; other errors record neither.
void PVL_EventLeaderboard::Claim(const Events& event) {
    _claiming = true;
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::ClaimRewardItems(
        event.GiftId(), "", "default", Guard([this, event](const DailyGiftInfo& gift) {
            _claiming = false;
            GenericPopUp::HideLoading();
            Prefs::SetInt(event.GiftId(), 1);
            MarkRewardSeen(event);
            GenericPopUp::ShowGenericReward("", GrantEventPrizes(gift.Items));
        }),
        Guard([this, event](int code) {
            _claiming = false;
            GenericPopUp::HideLoading();
            if (code == protocol::refusals::Rewards::AlreadyClaimed) {
                Prefs::SetInt(event.GiftId(), 1);
                MarkRewardSeen(event);
                return ShowAlreadyClaimed();
            }
            // Not seen yet, so that the prize is offered again.
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        }));
}

void PVL_EventLeaderboard::ShowAlreadyClaimed() {
    GenericPopUp::ShowMessage("One-Time-Gift-Already-Claimed-Popup-Title",
                              "One-Time-Gift-Already-Claimed-Popup-Message");
}

void PVL_EventLeaderboard::MarkRewardSeen(const Events& event) {
    Prefs::SetInt(event.RewardSeenKey(), 1);
}

}  // namespace Pelvar
