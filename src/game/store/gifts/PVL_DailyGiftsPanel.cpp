/*
 * Runs the daily gift from countdown to claim and on to the rewards view. OnEnable resets the look
 * and starts either CountDown or RewardReady, and the countdown itself ends in RewardReady, which
 * offers the claim button. RequestClaim asks the server; a granted gift goes through Claim, which
 * opens the rewards view, and a new countdown starts. The running step is kept in _countDown and
 * is stopped before another replaces it. The claim time is static, so it can be read and refreshed
 * without a panel, and stats updates can take back a claim on offer.
 */
#include "game/store/gifts/PVL_DailyGiftsPanel.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/ads/PersonaRewarded.h"
#include "game/store/coupons/GrantedItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"
#include "protocol/functions/Rewards.h"

namespace Pelvar {
namespace {

/// The looks of the box, by `BoxIndex`: tints of the front, the lid and the inside that shows when the lid
/// lifts.
struct BoxType {
    Color FrontColor;
    Color LidColor;
    Color BackColor;
};
// SetProgressCount clamps the box index to this array, so an index of 3 or more takes the last
// look and a negative one the first.
constexpr std::array BoxTypes{
    BoxType{{0.98f, 0.47f, 0.41f, 1}, {1, 0.84f, 0.37f, 1}, {0.55f, 0.18f, 0.2f, 1}},
    BoxType{{0.31f, 0.7f, 1, 1}, {0.25f, 0.87f, 0.64f, 1}, {0.11f, 0.3f, 0.55f, 1}},
    BoxType{{0.69f, 0.48f, 1, 1}, {1, 0.84f, 0.37f, 1}, {0.33f, 0.18f, 0.58f, 1}}};
constexpr Color StarActiveColor{1, 0.84f, 0.37f, 1};
constexpr Color StarInActiveColor{1, 1, 1, 0.35f};

const std::vector<ItemGiftsData>& Days() {
    return GameStatics::Data().RewardsItems.DailyGift;
}

constexpr float TextSeconds = 0.15f;

/// A status text that shows fades out, and is switched off.
void FadeOut(Label& text) {
    // RewardReady fades out two labels of which one may be off already; that one is left alone.
    if (!text.GetNode().ActiveSelf()) return;
    Tweens::Fade(text, 0, TextSeconds).SetEase(AnimationCurves::ACCELERATE_EASE()).OnComplete(text, [&text] {
        text.GetNode().SetActive(false);
    });
}

void FadeIn(Label& text) {
    // A fade-out still running would switch the label off when it completes, so it has to go
    // before the label is shown again.
    Tweens::Kill(text);
    text.GetNode().SetActive(true);
    text.SetAlpha(0);
    Tweens::Fade(text, 1, TextSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

}  // namespace

REGISTER_COMPONENT(PVL_DailyGiftsPanel);

// A last gift at 08:00 and an interval of 14,400,000 ms give a claim time of 12:00, and at exactly
// 12:00 the gift is ready. The stored time is rewritten on each call, so callers that ignore the
// result still refresh it.
bool PVL_DailyGiftsPanel::IsReadyToClaim() {
    _claimTime = PelvarPlayer::LocalStats().LastGiftTime.AddMilliseconds(NextGift.TimeStamp.value);
    return _claimTime <= JDateTime::Now();
}

// With a progress of 5, the strip shows 5 up to and including 48 hours after the last gift and 0
// after that. The stats themselves are not changed.
int PVL_DailyGiftsPanel::ShownProgress(JDateTime now) {
    const ProfileStats& stats = PelvarPlayer::LocalStats();
    return now > stats.LastGiftTime.AddHours(HoursToKeepRun) ? 0 : stats.GiftProgress;
}

void PVL_DailyGiftsPanel::Awake() {
    ContinueButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    ClaimButton->OnClick.Add(*this, [this] { RequestClaim(); });
    _rewardsView->SetActive(false);
}

void PVL_DailyGiftsPanel::Start() {
    // Called for its side effect: it sets the claim time from the stats.
    IsReadyToClaim();
    PopulateDays();
    SetProgressCount(ShownProgress(JDateTime::Now()));
}

void PVL_DailyGiftsPanel::OnEnable() {
    PVL_LevelTwoPanel::OnEnable();
    // The claim's answer and the stats may come in either order; both leave the panel right.
    PelvarPlayer::PlayerStatsUpdated.Replace(*this, [this] { RefreshFromStats(); });
    // The day elements are made in Start, so until then there is no strip to update.
    if (!_dayElements.empty()) SetProgressCount(ShownProgress(JDateTime::Now()));
    ResetToDefault();
    // Any earlier movement is ended before the box is put at its lowest point, from where it
    // swings between -20 and 20, taking 3 seconds each way.
    Tweens::Kill(*Box);
    Box->SetAnchoredPosition({0, -20});
    Tweens::AnchorMoveY(*Box, 20, 3)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .SetLoops(-1, LoopType::Yoyo);
    _countDown.Stop();
    // Both steps rely on the not-ready look that ResetToDefault has just set: CountDown only
    // updates the time on it, and RewardReady changes it to the ready one.
    _countDown = IsReadyToClaim() ? StartStep(RewardReady(0.2f)) : StartStep(CountDown());
}

void PVL_DailyGiftsPanel::OnDisable() {
    PelvarPlayer::PlayerStatsUpdated.Remove(*this);
    // The swing started in OnEnable repeats without end, so it would not stop by itself.
    for (Node* node : {Box.operator->(), &Lid->GetNode(), Glow.operator->()}) Tweens::Kill(*node);
}

void PVL_DailyGiftsPanel::PopulateDays() {
    const auto& days = Days();
    for (std::size_t i = 0; i < days.size(); ++i) {
        auto& day = Layout::Instantiate<PVL_GiftsDayElement>("store/gift-day", *ProgressParent);
        day.SetClaimed(false, StarInActiveColor);
        day.SetDay(static_cast<int>(i) + 1);
        // Box indexes 0, 0, 1, 1, 2 put stars on days 3 and 5. Day 1 has no day before it to
        // differ from and gets none.
        day.SetStarShown(i > 0 && days[i].BoxIndex != days[i - 1].BoxIndex);
        _dayElements.emplace_back(&day);
    }
}

// A count of 3 marks the elements 0 to 2 and takes the box look from the third day. Counts of 0
// and 1 both take the first day's look, because the entry is clamped at 0.
void PVL_DailyGiftsPanel::SetProgressCount(int count) {
    _progressCount = count;
    for (int i = 0; i < std::ssize(_dayElements); ++i)
        _dayElements[i]->SetClaimed(i < count, i < count ? StarActiveColor : StarInActiveColor);
    // Elements are made one for each day, so an empty strip also means there may be no day to read
    // a look from; the last box index then stays.
    if (!_dayElements.empty()) {
        const int entry = std::clamp(count - 1, 0, static_cast<int>(Days().size()) - 1);
        _currentBoxIndex = Days()[entry].BoxIndex;
    }
    const BoxType& look = BoxTypes[std::clamp(_currentBoxIndex, 0, static_cast<int>(BoxTypes.size()) - 1)];
    BoxFront->SetColor(look.FrontColor);
    Lid->SetColor(look.LidColor);
    BoxBack->SetColor(look.BackColor);
}

// Brings back the closed box with its not-ready text, buttons and caption. Running animations are
// killed before the values are set, or they would go on to overwrite them.
void PVL_DailyGiftsPanel::ResetToDefault() {
    Tweens::Kill(Lid->GetNode());
    Lid->SetAlpha(1);
    Lid->GetNode().SetAnchoredPosition({0, 0});
    Lid->SetActive(true);
    for (Label* text : {&*MoreGifts, &*GiftReady, &*GiftNotReady}) {
        Tweens::Kill(*text);
        text->SetAlpha(text == &*GiftNotReady ? 1 : 0);
        text->GetNode().SetActive(text == &*GiftNotReady);
    }
    ShowReadyButtons(false);
    ShowReadyCaption(false);
    Glow->SetActive(false);
    Tweens::Kill(*Glow);
    Glow->SetLocalScale(0);
    Box->SetLocalRotation(0);
}

void PVL_DailyGiftsPanel::ShowReadyButtons(bool ready) {
    ReadyButtons->SetActive(ready);
    NotReadyButtons->SetActive(!ready);
}

void PVL_DailyGiftsPanel::ShowReadyCaption(bool ready) {
    ClaimReadyCaption->SetActive(ready);
    ClaimNotReadyCaption->SetActive(!ready);
}

Step PVL_DailyGiftsPanel::CountDown() {
    co_await Frames(4);
    // The test works the claim time out again from the stats on each pass, so a change in the last
    // gift's time moves the countdown within about a second.
    while (!IsReadyToClaim()) {
        CounteDownText->SetUnshapedText(
            Extensions::FormatTimeLeft(_claimTime - JDateTime::Now(), "{1:D1}h {2:D2}m {3:D2}s"));
        co_await Seconds(1);
    }
    co_await RewardReady(0);
}

// Counted from the end of the delay, the lid rises from 0.5 to 3 seconds and fades from 2 to 3
// seconds, so it is invisible by the time it is switched off. The claim buttons do not wait for
// this.
Step PVL_DailyGiftsPanel::RewardReady(float delay) {
    co_await Seconds(delay);
    ShowReadyCaption(true);
    Glow->SetActive(true);
    // The stripes grow in and then keep turning.
    Tweens::Scale(*Glow, 1, 1.5f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    Box->SetLocalRotation(0);
    Tweens::PunchRotation(*Box, 20, 0.5f, 75);
    Tweens::Fade(*Lid, 0, 1).SetDelay(2);
    Tweens::AnchorMoveY(Lid->GetNode(), 75, 2.5f)
        .SetDelay(0.5f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { Lid->SetActive(false); });
    FadeOut(*GiftNotReady);
    FadeOut(*MoreGifts);
    FadeIn(*GiftReady);
    ShowReadyButtons(true);
}

// One request runs at a time: _claiming is set here and cleared by both replies. The buttons are
// hidden meanwhile, and only a failure brings them back here.
void PVL_DailyGiftsPanel::RequestClaim() {
    if (_claiming) return;
    _claiming = true;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    ShowReadyButtons(false);
    GenericPopUp::ShowLoading(0.85f);
    // Before the stats that the claim changes can arrive.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    PelvarCloudMethods::ClaimRewardItems(
        protocol::functions::ClaimRewardItems::DailyGift, "", NextGift.SegmentId,
        Guard([this, wasVip](const DailyGiftInfo& gift) {
            _claiming = false;
            Claim(gift, wasVip);
            // Counted from now, because the stats with the new gift time may not be here yet and
            // RemindOfNextGift passes this value on.
            _claimTime = JDateTime::Now().AddMilliseconds(NextGift.TimeStamp.value);
            _countDown.Stop();
            _countDown = StartStep(CountDown());
            GenericPopUp::HideLoading();
            RemindOfNextGift();
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::GiftOpen);
        }),
        Guard([this](int) {
            _claiming = false;
            ShowReadyButtons(true);
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("General-Error-Occurred-Title"));
            GenericPopUp::HideLoading();
        }));
}

void PVL_DailyGiftsPanel::RemindOfNextGift() {
    HomeScreen::Get().RemindOfNextGift(_claimTime);
}

void PVL_DailyGiftsPanel::Claim(const DailyGiftInfo& gift, bool wasVip) {
    ResetToDefault();
    // Has to follow ResetToDefault, which puts the lid back on; the box should stand open while
    // the gift shows.
    Lid->SetActive(false);
    FadeOut(*GiftNotReady);
    FadeIn(*MoreGifts);
    // Pushed before anything that the tiles may open, so that continuing closes this view.
    BackManager::RegisterBack(Guard([this] { CloseRewards(); }), this);
    ContinueButton->SetActive(true);
    _rewardsView->SetActive(true);
    GiftsHolderBackgroundImage->SetAlpha(0);
    Tweens::Fade(*GiftsHolderBackgroundImage, 1, 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    const std::vector<Ref<PVL_CouponsItem>> tiles(GiftItems.begin(), GiftItems.end());
    HorizontalTop->SetActive(!gift.Items.empty());
    // One or two items use the top row alone, three or more add the bottom row, and an empty gift
    // shows neither.
    HorizontalBottom->SetActive(gift.Items.size() > 2);
    RevealTiles(ShowGrantedItems(gift.Items, tiles, wasVip));
    SetProgressCount(PelvarPlayer::LocalStats().GiftProgress);

    const int coins = GrantedCoins(gift.Items);
    if (PersonaRewarded::DrawShowChance() && coins > 0 &&
        MediationAdvertismentsBase::Instance()->IsRewardedAdAvailable()) {
        // The wait grows with the number of tiles: three items give 0.45 seconds, and
        // ShowDoubleReward adds 0.35, so the question comes after 0.8 seconds.
        StartStep(ShowDoubleReward(0.15f * static_cast<float>(gift.Items.size()), coins));
    }
}

Step PVL_DailyGiftsPanel::ShowDoubleReward(float delay, int amount) {
    co_await Seconds(delay + 0.35f);
    LogEventEverywhere("Viewed_Daily_Gift_Persona");
    // The amount is only for display. The claim request names the kind of reward and carries no
    // number of coins.
    GenericPopUpUi::Instance()->PersonaRewarded->Show(
        Translation::Get("Double-Reward-Question"), amount,
        [] {
            PelvarCloudMethods::ClaimReward(
                protocol::functions::ClaimReward::DoubleDailyGift, "", [](int) {},
                [](int) {
                    GenericPopUp::ShowMessage("General-Error-Occurred-Title",
                                              "General-Error-Occurred-Message");
                });
        },
        [] { GenericPopUp::ShowMessage("WatchAd-Failed-Title", "WatchAd-Failed-Message"); });
}

void PVL_DailyGiftsPanel::CloseRewards() {
    ContinueButton->SetActive(false);
    for (const Ref<PVL_CouponsItem>& tile : GiftItems) tile->GetNode().SetActive(false);
    // The view stays active until the fade ends, so for that quarter of a second RefreshFromStats
    // still leaves the progress alone.
    Tweens::Fade(*GiftsHolderBackgroundImage, 0, 0.25f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { _rewardsView->SetActive(false); });
}

void PVL_DailyGiftsPanel::RefreshFromStats() {
    if (_dayElements.empty()) return;
    if (!_rewardsView->ActiveSelf()) SetProgressCount(ShownProgress(JDateTime::Now()));
    // A claim made elsewhere, or whose stats came first: no claim is offered again.
    if (!_claiming && ReadyButtons->ActiveSelf() && !IsReadyToClaim()) {
        ResetToDefault();
        _countDown.Stop();
        _countDown = StartStep(CountDown());
    }
}

}  // namespace Pelvar
