#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/online/invites/GameInvitation.h"
#include "game/ui/back/BackLock.h"
#include "records/PVL_Tier.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class ChallengeCountdown;
class PVL_BetOption;
class PVL_FriendElement;

/// The table chooser's friends page. A card's play-with-friends button lifts the card out of the carousel;
/// it widens and lists the friends who can be challenged at its table. Challenging one narrows it to both
/// players and a countdown, until the friend answers or the time runs out; a refusal leads back to the list.
class PVL_TableFriendsPage final : public Component {
public:
    using Profile = std::shared_ptr<PlayerMiniProfile>;

    /// The friends who can be challenged at a table of that kind, in list order: at a basic table those who
    /// are online, at a high one the VIPs who are online or in a match.
    static std::vector<Profile> Candidates(std::span<const Profile> friends, PVL_Tier::Type family,
                                           JDateTime now = JDateTime::Now());

    /// Lifts the card and lists the friends of its table, whose states have just been fetched.
    void Open(PVL_BetOption& card);
    /// Closes the page at once, without a slide: the chooser opens on its carousel.
    void ResetSecond();
    bool IsOpen() const { return GetNode().ActiveSelf(); }

    void OnGameInvitesOnCompetitiveInviteAccepted(const GameInvitation& invitation);
    void OnGameInvitesOnCompetitiveInviteRejected(InvitationFailCause cause);

    void Awake() override;

private:
    void PopulateOnlineFriends();
    /// What a friend's row does depends on the friend's state when it is tapped.
    void Tap(const Profile& friendProfile);
    void SetInvite(const PlayerMiniProfile& friendProfile);
    void Sent(const PlayerMiniProfile& friendProfile);
    Step _ShowSecond();
    Step _HideSecond();
    void ShowThird(const PlayerMiniProfile& friendProfile);
    /// Back from the countdown to the list, once the friends' states are fetched again.
    void HideThird();
    void Stop(InvitationFailCause cause);
    /// Holds the back key and the tabs while the page slides.
    void Hold(bool held);
    /// Card, list and countdown all move together.
    void Slide(float width, float details, float players, float waiting, float ground);
    void PutBackCard();
    bool IsVip() const { return _family == PVL_Tier::Type::High; }
    PVL_BetOption& Enlarged() const;
    CanvasGroup& Details() const;
    /// The dimmer behind the card, which is also a way back.
    Image& Backdrop() const;

    Element<Button> SecondBackgroundBackButton{this, "SecondBackgroundBackButton"};
    Element<Button> SecondBackButton{this, "SecondBackButton"};
    Element<Node> SecondCard{this, "SecondCard"};
    Element<PVL_BetOption> SecondBetOption{this, "SecondBetOption"};
    Element<PVL_BetOption> VipSecondBetOption{this, "VipSecondBetOption"};
    Element<CanvasGroup> TierDetailsCanvasGroup{this, "TierDetailsCanvasGroup"};
    Element<CanvasGroup> VipTierDetailsCanvasGroup{this, "VipTierDetailsCanvasGroup"};
    Element<CanvasGroup> PlayersCanvasGroup{this, "PlayersCanvasGroup"};
    Element<Node> OnlineFriendRows{this, "TableFriendRows"};
    Element<Node> NoOnlineFriends{this, "TableNoOnlineFriends"};
    Element<CanvasGroup> WaitForFriendCanvasGroup{this, "WaitForFriendCanvasGroup"};
    Element<ChallengeCountdown> Countdown{this, "WaitForFriendCanvasGroup"};

    /// The card lifted out of the carousel.
    Ref<PVL_BetOption> _lifted;
    PVL_Tier::Type _family = PVL_Tier::Type::Basic;
    std::vector<Ref<PVL_FriendElement>> _onlineFriendElements;
    /// Takes the list away once the countdown has slid in.
    Job _listGone;
    BackLock _slideLock;
    BackLock _waitLock;
};

}  // namespace Pelvar
