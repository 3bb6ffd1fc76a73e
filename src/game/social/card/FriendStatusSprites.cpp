/*
 * Drives one friend button from the friendship status kept in a shared profile. Refresh draws the
 * status and binds the click that suits it; that click sends, accepts or asks to remove, and a
 * success for the player still shown leads through Became back into Refresh. Answers arrive later,
 * so each request captures the profile it was made for, and its answer touches the button only
 * while StillShowing holds. Refresh has to run before the click handlers, which read the held
 * profile.
 */
#include "game/social/card/FriendStatusSprites.h"

#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/friends/FriendshipScore.h"
#include "game/social/friends/PVL_FriendRequestsManager.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/store/friends/PVL_ReachedFriendsLimit.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/Refusals.h"

namespace Pelvar {
namespace {

namespace refusals = protocol::refusals;
using Profile = std::shared_ptr<PlayerMiniProfile>;

/// The friends-limit popup lives in the home scene; elsewhere the limit is an error like any other.
void ShowLimitReached() {
    const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance();
    if (popups && popups->ReachedFriendsLimit) return popups->ReachedFriendsLimit->Show();
    FeedbackManager::ShowGeneralError();
}

void Banner(std::string_view key) {
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Profile, Translation::Get(key));
}

}  // namespace

REGISTER_COMPONENT(FriendStatusSprites);

// Became passes in the very profile already held, so this has to work as a repeat as well as for a
// new player. That is why the old listener, the disabled state and the old click are all cleared
// before the status decides anew.
void FriendStatusSprites::Refresh(std::shared_ptr<PlayerMiniProfile> profile) {
    _profile = std::move(profile);
    _acceptance.reset();
    FriendBttn->SetInteractable(true);
    // A click bound for the player shown before must never reach this one.
    FriendBttn->OnClick.Remove(*this);
    const FriendStatus status = _profile->FriendshipStatus.Status;
    ShowStatus(status);
    switch (status) {
        case FriendStatus::Default: FriendBttn->OnClick.Add(*this, [this] { SendRequest(); }); break;
        case FriendStatus::Friends: FriendBttn->OnClick.Add(*this, [this] { AskRemove(); }); break;
        case FriendStatus::RequestRecieved: FriendBttn->OnClick.Add(*this, [this] { Accept(); }); break;
        case FriendStatus::RequestSent:
            FriendBttn->SetInteractable(false);
            AwaitAcceptance();
            break;
        // The card's blocked notice covers it.
        case FriendStatus::Blocked: FriendBttn->SetInteractable(false); break;
    }
}

void FriendStatusSprites::ShowStatus(FriendStatus status) {
    // A blocked player gets the add-friend face as well, but Refresh leaves the button disabled
    // and without a click.
    AddFriend->SetActive(status == FriendStatus::Default || status == FriendStatus::Blocked);
    Friends->SetActive(status == FriendStatus::Friends);
    RequestSent->SetActive(status == FriendStatus::RequestSent);
    RequestReceived->SetActive(status == FriendStatus::RequestRecieved);
}

void FriendStatusSprites::AwaitAcceptance() {
    // The listener is tied to the life of this object. Refresh resets it, so showing another
    // player or leaving the waiting status ends the listening.
    _acceptance = std::make_unique<Object>();
    const Profile asked = _profile;
    hosted::Backend::Instance().Database.Listen(
        _acceptance->Life(), FriendEntryPath(asked->UserId),
        Guard([this, asked](const hosted::Result<hosted::Snapshot>& entry) {
            // Only an entry that exists counts as an acceptance; a failed read or an absent entry
            // changes nothing.
            if (!entry || !entry.Value.Exists() || !StillShowing(asked)) return;
            // The status is read again because the record is shared and may have moved on since
            // the listener was set.
            if (asked->FriendshipStatus.Status == FriendStatus::RequestSent) Became(FriendStatus::Friends);
        }));
}

void FriendStatusSprites::Became(FriendStatus status) {
    _profile->FriendshipStatus.Status = status;
    // Accept needs the id of a received request; in the other statuses an old id would have no
    // use, so it goes before the profile is stored.
    if (status != FriendStatus::RequestRecieved) _profile->FriendshipStatus.RequestId.clear();
    PelvarLocalDataBase::SetPlayerMiniProfile(*_profile);
    Refresh(_profile);
}

void FriendStatusSprites::Failed(const Profile& asked, bool enable) {
    GenericPopUp::HideLoading();
    FeedbackManager::ShowGeneralError();
    // The spinner and the error concern the request, whoever is shown by now. The button may
    // already stand for another player, whose status decides whether it can be used.
    if (enable && StillShowing(asked)) FriendBttn->SetInteractable(true);
}

void FriendStatusSprites::SendRequest() {
    // Stays disabled until the answer, so that a second tap cannot send the request twice.
    FriendBttn->SetInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    const Profile asked = _profile;
    FriendListManager::AddFriend(asked->UserId, Guard([this, asked](int code) {
                                     GenericPopUp::HideLoading();
                                     // Comes after the spinner is taken down; the other way round,
                                     // moving to another player would leave it on screen.
                                     if (!StillShowing(asked)) return;
                                     // Enabled before the code is examined, so that each of the
                                     // refusals below leaves the player able to try again.
                                     FriendBttn->SetInteractable(true);
                                     if (code == refusals::Friends::LimitReached) return ShowLimitReached();
                                     if (code == refusals::Throttled::TooManyTries)
                                         return FeedbackManager::ShowTooManyTries();
                                     if (code != refusals::Friends::RequestSent)
                                         return FeedbackManager::ShowGeneralError();
                                     // Refresh, reached from here, disables the button for a sent
                                     // request, so the enabling has to follow this call.
                                     Became(FriendStatus::RequestSent);
                                     // Interactable with nothing to do, as a sent request leaves it.
                                     FriendBttn->SetInteractable(true);
                                     Banner("Friend-Request-Sent");
                                 }),
                                 Guard([this, asked](FriendListManager::ErrorCode) { Failed(asked, true); }));
}

void FriendStatusSprites::AskRemove() {
    // Both answers to the question have to deal with the disabled button: cancelling enables it,
    // while submitting leaves that to the outcome of Remove.
    FriendBttn->SetInteractable(false);
    const Profile asked = _profile;
    GenericPopUp::SimpleMessagePopUp()
        .SetMessage(base::Format(Translation::GetRaw("Card-Unfriend-Question"), asked->DisplayName))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Submit"), Guard([this, asked] {
                      if (StillShowing(asked)) Remove();
                  }))
        .OnCancel(Translation::Get("Cancel"), Guard([this, asked] {
                      if (StillShowing(asked)) FriendBttn->SetInteractable(true);
                  }))
        .Show();
}

void FriendStatusSprites::Remove() {
    GenericPopUp::ShowLoading(0.85f);
    const Profile asked = _profile;
    FriendListManager::RemoveFriend(
        asked->UserId, Guard([this, asked] {
            GenericPopUp::HideLoading();
            // The friendship has ended whoever is shown by now, so the count, the banner and the
            // friend list are updated without a check; only the button's status waits for one.
            --PelvarPlayer::LocalStats().Friends;
            Banner("Friend-Removed");
            if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find()) panel->FetchFriendList();
            if (StillShowing(asked)) Became(FriendStatus::Default);
        }),
        Guard([this, asked](FriendListManager::ErrorCode) { Failed(asked, true); }));
}

void FriendStatusSprites::Accept() {
    FriendBttn->SetInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    const Profile asked = _profile;
    // Copied now because Became clears the id in the shared record, and Forget still needs it
    // afterwards.
    const std::string requestId = asked->FriendshipStatus.RequestId;
    FriendListManager::AcceptRequest(
        requestId, Guard([this, asked, requestId](int code) {
            GenericPopUp::HideLoading();
            if (code == refusals::Friends::LimitReached) return ShowLimitReached();
            if (code != 200) return FeedbackManager::ShowGeneralError();
            Banner("Request-Accepted");
            // With another player on screen nothing is redrawn: the record alone is marked, and
            // assigning a whole new status drops the request id, as Became would.
            if (StillShowing(asked))
                Became(FriendStatus::Friends);
            else
                asked->FriendshipStatus = {FriendStatus::Friends};
            // As from the request's own row: a later request of his is announced again, and the list has him.
            PVL_FriendRequestsManager::Forget(requestId);
            if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find())
                panel->CreateNewFriendListitngElement(asked, true);
        }),
        Guard([this, asked](FriendListManager::ErrorCode) { Failed(asked, true); }));
}

}  // namespace Pelvar
