/*
 * Runs the friends page of a stake table as a chain of states: Open lifts the card and slides to
 * the friend list, a tap on a row sends a challenge, Sent swaps the list for a countdown, and an
 * answer or the countdown's end swaps it back. Slide moves between the states by resizing the card
 * and fading the groups together. ResetSecond puts everything back without a slide, both before an
 * opening and after the closing slide. The table is read from MatchInHand, so a tier has to be in
 * SelectedTier before Open is called.
 */
#include "game/modes/tables/PVL_TableFriendsPage.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/challenge/ChallengeCountdown.h"
#include "game/modes/challenge/FriendRows.h"
#include "game/modes/challenge/OutgoingChallenge.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/social/friends/PVL_FriendElement.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

// Both the tweens in Slide and the waits after them use this value, so that groups are deactivated
// and locks released just as the movement ends.
constexpr float SlideSeconds = 0.25f;
constexpr float CardHeight = 560;
/// The card is as wide as the carousel's while it shows the table alone or the countdown, and wider for the
/// list.
constexpr float NarrowCard = 320;
constexpr float WideCard = 420;
constexpr float GroundAlpha = 0.5f;

void ShowInRoom() {
    const std::string text = "Player-Already-In-Room";
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Profile, Translation::Get(text));
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(Translation::GetRaw(text))
        .OnSubmit(Translation::Get("Okay"), {})
        .Show();
}

// The callback is taken by value: the coroutine outlives the call that starts it, and a reference
// could dangle by the time the wait is over.
Step After(float seconds, Action then) {
    co_await Seconds(seconds);
    Call(then);
}

}  // namespace

REGISTER_COMPONENT(PVL_TableFriendsPage);

// Null entries are passed over. A VIP who is in a room fits a high table but not a basic one; a
// friend who is online without VIP fits a basic table but not a high one.
std::vector<PVL_TableFriendsPage::Profile> PVL_TableFriendsPage::Candidates(std::span<const Profile> friends,
                                                                            PVL_Tier::Type family,
                                                                            JDateTime now) {
    std::vector<Profile> found;
    for (const Profile& profile : friends) {
        if (!profile) continue;
        const bool fits = family == PVL_Tier::Type::High
                              ? profile->State != PlayerState::Offline && profile->PlayerStats.IsVIP(now)
                              : profile->State == PlayerState::Online;
        if (fits) found.push_back(profile);
    }
    return found;
}

void PVL_TableFriendsPage::Awake() {
    // The card's button and the dimmer take the same way out: Back() leads to the handler that
    // Open registered, which starts _HideSecond.
    for (const auto& button : {SecondBackButton.Get(), SecondBackgroundBackButton.Get()}) {
        button->OnClick.Replace(*this, [] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
            BackManager::Instance().Back();
        });
    }
}

void PVL_TableFriendsPage::Open(PVL_BetOption& card) {
    const auto& tier = MatchInHand::Instance()->SelectedTier;
    if (!tier) return;
    // Has to come before _lifted is overwritten, as it makes the card of the previous opening
    // visible again.
    ResetSecond();
    _lifted = card;
    // Set before the calls below, since IsVip, Enlarged and Details choose between the basic and
    // the high set of elements by it.
    _family = tier->TierType;
    // The card stays in its place, unseen, so that the carousel keeps its shape.
    card.GetNode().GetOrAdd<CanvasGroup>().SetAlpha(0);
    GetNode().SetActive(true);
    // Held until _ShowSecond has finished its slide and lets go.
    Hold(true);
    PopulateOnlineFriends();
    Enlarged().ShowTier(*tier);
    SecondBetOption->GetNode().SetActive(!IsVip());
    VipSecondBetOption->GetNode().SetActive(IsVip());
    StartStep(_ShowSecond());
    BackManager::RegisterBack(Guard([this] { StartStep(_HideSecond()); }), this);
}

Step PVL_TableFriendsPage::_ShowSecond() {
    Details().GetNode().SetActive(true);
    Details().SetAlpha(1);
    PlayersCanvasGroup->GetNode().SetActive(true);
    Slide(WideCard, 0, 1, 0, GroundAlpha);
    co_await Seconds(SlideSeconds);
    // Already faded to 0 here; _HideSecond activates it again before fading it back in.
    Details().GetNode().SetActive(false);
    Hold(false);
}

Step PVL_TableFriendsPage::_HideSecond() {
    Hold(true);
    Details().GetNode().SetActive(true);
    Slide(NarrowCard, 1, 0, 0, 0);
    co_await Seconds(SlideSeconds);
    // Let go before the reset, because ResetSecond releases the wait lock only.
    Hold(false);
    ResetSecond();
}

// The state left behind is the one that Open starts from: narrow card, both kinds of details
// visible, list and countdown off, dimmer clear.
void PVL_TableFriendsPage::ResetSecond() {
    // Tweens are stopped before the values are set, or one still running would overwrite them on
    // its next step.
    Tweens::Kill(*SecondCard);
    Countdown->Stop();
    for (CanvasGroup* group : {TierDetailsCanvasGroup.Get(), VipTierDetailsCanvasGroup.Get(),
                               PlayersCanvasGroup.Get(), WaitForFriendCanvasGroup.Get()}) {
        Tweens::Kill(*group);
        const bool details =
            group == TierDetailsCanvasGroup.Get() || group == VipTierDetailsCanvasGroup.Get();
        group->SetAlpha(details ? 1 : 0);
        group->GetNode().SetActive(details);
    }
    Tweens::Kill(Backdrop());
    Backdrop().SetAlpha(0);
    SecondCard->SetSize({NarrowCard, CardHeight});
    // Asked while the node is still active, because IsOpen reads that flag and the deactivation
    // below would turn it false.
    if (IsOpen()) BackManager::ConsumeBackOf(*this);
    PutBackCard();
    GetNode().SetActive(false);
    // A countdown cut short by the reset never reaches its own release; held on, it would block the tabs
    // again at the next slide's end.
    _waitLock.Release();
    PVL_NavBar::BlockTaps(false);
}

// _lifted is empty until the first opening. It is kept afterwards, so a repeated call just sets
// the same alpha again.
void PVL_TableFriendsPage::PutBackCard() {
    if (_lifted) _lifted->GetNode().GetOrAdd<CanvasGroup>().SetAlpha(1);
}

void PVL_TableFriendsPage::PopulateOnlineFriends() {
    const std::vector<Profile> candidates = Candidates(PVL_FriendsPanel::FriendList, _family);
    FriendRows::Bind(_onlineFriendElements, *OnlineFriendRows, candidates);
    // Relies on Bind leaving a row for each candidate, in the same order. The callback holds the
    // profile itself, not its index, so it does not depend on the candidates vector, which ends
    // with this method.
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        _onlineFriendElements[index]->MainActionCallback =
            Guard([this, friendProfile = candidates[index]] { Tap(friendProfile); });
    }
    NoOnlineFriends->SetActive(candidates.empty());
}

// The states are those of the last fetch, which may have changed since the list was made.
void PVL_TableFriendsPage::Tap(const Profile& friendProfile) {
    switch (friendProfile->State) {
        case PlayerState::Online: return SetInvite(*friendProfile);
        // Reached at high tables as a matter of course, since Candidates lists VIPs there who are
        // in a match.
        case PlayerState::InRoom: return ShowInRoom();
        case PlayerState::Offline:
            return FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                            Translation::Get("General-Error-Occurred-Title"));
    }
}

// The comparison is strict: with a price of 500, a player with 300 coins sends a free challenge,
// and one with exactly 500 sends a paid one. The countdown starts from the success callback; a
// failure forgets the invited friend and leaves the list showing.
void PVL_TableFriendsPage::SetInvite(const PlayerMiniProfile& friendProfile) {
    const auto& tier = MatchInHand::Instance()->SelectedTier;
    if (!tier) return;
    // The friend's own coins are the friend's side to judge, when the challenge arrives.
    const bool isFree = PelvarPlayer::LocalStats().Coins < tier->Price;
    OutgoingChallenge::Send(friendProfile, *tier, isFree,
                            Guard([this, friendProfile] { Sent(friendProfile); }),
                            [] { MatchInHand::Instance()->InvitedFriendInfo.reset(); });
}

void PVL_TableFriendsPage::Sent(const PlayerMiniProfile& friendProfile) {
    OutgoingChallenge::Listen(
        *this,
        [this](const GameInvitation& invitation) { OnGameInvitesOnCompetitiveInviteAccepted(invitation); },
        [this](InvitationFailCause cause) { OnGameInvitesOnCompetitiveInviteRejected(cause); });
    ShowThird(friendProfile);
}

void PVL_TableFriendsPage::ShowThird(const PlayerMiniProfile& friendProfile) {
    // A lock of its own, apart from the slide's, because it lasts through the whole wait and until
    // HideThird has slid the list back.
    _waitLock.Take(TypeName());
    PVL_NavBar::BlockTaps(true);
    // Activated before the countdown begins, as Countdown is a component of this same node.
    WaitForFriendCanvasGroup->GetNode().SetActive(true);
    WaitForFriendCanvasGroup->SetAlpha(0);
    Countdown->Begin(friendProfile, Guard([this] {
                         OutgoingChallenge::StopListening(*this);
                         HideThird();
                     }));
    Slide(NarrowCard, 0, 0, 1, GroundAlpha);
    // The job is kept so that HideThird can cancel it; otherwise a quick answer would be followed
    // by the list being switched off.
    _listGone =
        StartStep(After(SlideSeconds, Guard([this] { PlayersCanvasGroup->GetNode().SetActive(false); })));
}

// Shared by acceptance, refusal and a countdown that ran out. The slide back waits for the friend
// states to be fetched, and the tabs and back key stay blocked until that slide has ended.
void PVL_TableFriendsPage::HideThird() {
    Countdown->Stop();
    // An answer that comes while the list still slides away brings it back.
    _listGone.Stop();
    GenericPopUp::ShowLoading(0.85f);
    // The rows stay as they are: the fresh states count from the next tap.
    PVL_FriendsPanel::RefreshFriendListOnline(Guard([this] {
        GenericPopUp::HideLoading();
        PlayersCanvasGroup->GetNode().SetActive(true);
        Slide(WideCard, 0, 1, 0, GroundAlpha);
        StartStep(After(SlideSeconds, Guard([this] {
                            WaitForFriendCanvasGroup->GetNode().SetActive(false);
                            PVL_NavBar::BlockTaps(false);
                            _waitLock.Release();
                        })));
    }));
}

void PVL_TableFriendsPage::OnGameInvitesOnCompetitiveInviteAccepted(const GameInvitation& invitation) {
    HideThird();
    OutgoingChallenge::StartMatch(invitation);
    OutgoingChallenge::StopListening(*this);
}

// The cause is not looked at: each kind of refusal leads back to the list in the same way.
void PVL_TableFriendsPage::OnGameInvitesOnCompetitiveInviteRejected(InvitationFailCause) {
    HideThird();
    OutgoingChallenge::StopListening(*this);
    OutgoingChallenge::Forget();
}

void PVL_TableFriendsPage::Hold(bool held) {
    held ? _slideLock.Take(TypeName()) : _slideLock.Release();
    // The tabs stay blocked while either lock is held, so the end of a slide does not free them in
    // the middle of a wait for a friend.
    PVL_NavBar::BlockTaps(held || _waitLock.IsHeld());
}

// Sets a target for each part, so a call describes a whole state: (WideCard, 0, 1, 0, GroundAlpha)
// is the list and (NarrowCard, 0, 0, 1, GroundAlpha) the countdown. Earlier tweens are killed
// first, so that two do not pull at the same value.
void PVL_TableFriendsPage::Slide(float width, float details, float players, float waiting, float ground) {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    Tweens::Kill(*SecondCard);
    Tweens::SizeDelta(*SecondCard, {width, CardHeight}, SlideSeconds).SetEase(ease);
    for (const auto& [group, alpha] : {std::pair{&Details(), details},
                                       {PlayersCanvasGroup.Get(), players},
                                       {WaitForFriendCanvasGroup.Get(), waiting}}) {
        Tweens::Kill(*group);
        Tweens::Fade(*group, alpha, SlideSeconds).SetEase(ease);
    }
    Tweens::Kill(Backdrop());
    Tweens::Fade(Backdrop(), ground, SlideSeconds).SetEase(ease);
}

PVL_BetOption& PVL_TableFriendsPage::Enlarged() const {
    return IsVip() ? *VipSecondBetOption : *SecondBetOption;
}

Image& PVL_TableFriendsPage::Backdrop() const {
    return *SecondBackgroundBackButton->GetNode().Get<Image>();
}

CanvasGroup& PVL_TableFriendsPage::Details() const {
    return IsVip() ? *VipTierDetailsCanvasGroup : *TierDetailsCanvasGroup;
}

}  // namespace Pelvar
