/*
 * Drives a pooled row for another player: it shows the profile and runs the action that fits the
 * friendship, such as asking, accepting, rejecting, gifting or challenging. SetPlayerProfile must
 * come before any press, because the handlers read the current profile. Server answers can arrive
 * after the row has moved on to someone else. Each request therefore keeps its own profile pointer
 * and binding number, updates the profile in any case, and touches the row only if Shows(binding)
 * still holds.
 */
#include "game/social/friends/PVL_FriendElement.h"

#include "base/Utf8.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/social/card/FriendChallenges.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/friends/PVL_FriendRequestsManager.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/store/friends/PVL_ReachedFriendsLimit.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"
#include "protocol/Refusals.h"

namespace Pelvar {
namespace {

namespace refusals = protocol::refusals::Friends;

// Either the popup layer or this popup on it can be absent, and then nothing is shown.
void ShowFriendsLimit() {
    const Ref<PVL_LevelThreeParent> popups = PVL_LevelThreeParent::Instance();
    if (popups && popups->ReachedFriendsLimit) popups->ReachedFriendsLimit->Show();
}

void Failed() {
    GenericPopUp::HideLoading();
    FeedbackManager::ShowGeneralError();
}

// " Blue Fox " gives "Blue". The whole name is the fallback when splitting yields no words.
std::string FirstWord(const std::string& name) {
    const std::vector<std::string> words = base::Split(base::Trim(name), ' ');
    return words.empty() ? name : words.front();
}

}  // namespace

REGISTER_COMPONENT(PVL_FriendElement);

// Handlers are added once and read _profile when pressed, so reusing the row needs no rewiring.
// The action buttons are tested first because some layouts lack them.
void PVL_FriendElement::Awake() {
    ProfileButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(_profile->UserId);
    });
    if (MainActionButton) {
        MainActionButton->OnClick.Add(*this, [this] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            // A callback set by the owner replaces the whole friendship action, not just a part of
            // it.
            MainActionCallback ? MainActionCallback() : FriendshipAction();
        });
    }
    if (SecondaryActionButton) {
        SecondaryActionButton->OnClick.Add(*this, [this] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            RejectRequest();
        });
    }
}

void PVL_FriendElement::SetPlayerProfile(Profile profile) {
    // A null profile becomes a blank one, so the rest of the class can dereference _profile
    // without a test. Otherwise the object is shared with the caller, who sees later status
    // changes.
    _profile = profile ? std::move(profile) : std::make_shared<PlayerMiniProfile>();
    // Makes answers to requests from the previous binding stale. It counts bindings rather than
    // comparing user ids, so showing the same player again also counts as new.
    ++_binding;
    GetNode().Name = _profile->UserId;
    // Undoes what an earlier use left behind: an accepted or rejected request hides the row, a
    // sent one hides the main button, and a pending one disables buttons.
    GetNode().SetActive(true);
    if (MainActionButton) MainActionButton->GetNode().SetActive(true);
    if (SecondaryActionButton) SecondaryActionButton->GetNode().SetActive(true);
    SetButtonsInteractable(true);
    PlayerPicture->SetPlayerPicture(_profile->AvatarUrl, _profile->UserId, _profile->PlayerStats.IsVIP());
    Name->SetText(StringExtension::FixRtlLetters(_profile->DisplayName));
    // Everything except Offline counts as online, InRoom included.
    _isOnline = _profile->State != PlayerState::Offline;
    SetButtons();
}

void PVL_FriendElement::SetIsOnline(bool online) {
    _isOnline = online;
    SetButtons();
}

void PVL_FriendElement::SetButtons() {
    if (!MainActionButton) return;
    const FriendStatus status = _profile->FriendshipStatus.Status;
    if (MainActionCaption && status != FriendStatus::Blocked) {
        // Default offers "Add-Friend" whether or not the player is online. For a friend, the
        // online flag decides between "Challenge-Friend" and "Send-Gift".
        MainActionCaption->SetKey(status == FriendStatus::Default ? "Add-Friend"
                                  : _isOnline                     ? "Challenge-Friend"
                                                                  : "Send-Gift");
    }
}

void PVL_FriendElement::SetButtonsInteractable(bool interactable) {
    if (MainActionButton) MainActionButton->SetInteractable(interactable);
    if (SecondaryActionButton) SecondaryActionButton->SetInteractable(interactable);
}

void PVL_FriendElement::FriendshipAction() {
    switch (_profile->FriendshipStatus.Status) {
        case FriendStatus::Default: return AddFriend();
        case FriendStatus::Friends:
            // An offline friend can be sent gifts, one in a room cannot be challenged and the
            // player is told so, and for the remaining states the mode chooser opens if one has
            // been installed.
            if (_profile->State == PlayerState::Offline) {
                if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->ShowGiftsOnly(_profile);
            } else if (_profile->State == PlayerState::InRoom) {
                FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Profile,
                                                         Translation::Get("Player-Already-In-Room"));
            } else if (FriendChallenges::ChooseMode) {
                FriendChallenges::ChooseMode(_profile);
            }
            return;
        // The request is already out, so the press sends nothing and just removes the button.
        case FriendStatus::RequestSent: MainActionButton->GetNode().SetActive(false); return;
        case FriendStatus::RequestRecieved: return AcceptRequest();
        case FriendStatus::Blocked: return;
    }
}

void PVL_FriendElement::AddFriend() {
    // Blocks a second request while this one is under way. The button needs no test here, as this
    // is reached through its own press.
    MainActionButton->SetInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    // Copies the pointer, not the profile: the answer must update the player who was asked, even
    // if _profile has been replaced by then.
    const Profile asked = _profile;
    const int binding = _binding;
    FriendListManager::AddFriend(asked->UserId, Guard([this, asked, binding](int code) {
                                     GenericPopUp::HideLoading();
                                     if (code == refusals::LimitReached) {
                                         // Not final: with slots bought, the same row may ask again.
                                         if (Shows(binding)) MainActionButton->SetInteractable(true);
                                         return ShowFriendsLimit();
                                     }
                                     // From here on, a refusal leaves the button disabled until
                                     // SetPlayerProfile binds the row again.
                                     if (code == protocol::refusals::Throttled::TooManyTries)
                                         return FeedbackManager::ShowTooManyTries();
                                     if (code != refusals::RequestSent)
                                         return FeedbackManager::ShowGeneralError();
                                     // The shared profile changes first, because the local
                                     // database is then given its contents. Both happen even when
                                     // the row shows another player by now.
                                     asked->FriendshipStatus.Status = FriendStatus::RequestSent;
                                     PelvarLocalDataBase::SetPlayerMiniProfile(*asked);
                                     if (Shows(binding)) MainActionButton->GetNode().SetActive(false);
                                     FeedbackManager::Instance()->ShowSuccess(
                                         Feedback::FeedbackType::Profile,
                                         Translation::Get("Friend-Request-Sent"));
                                 }),
                                 Guard([this, binding](FriendListManager::ErrorCode) {
                                     Failed();
                                     if (Shows(binding)) MainActionButton->SetInteractable(true);
                                 }));
}

void PVL_FriendElement::AcceptRequest() {
    SetButtonsInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    const Profile sender = _profile;
    // Copied because the member may belong to another request when the answer arrives, and Forget
    // below needs the one that was accepted.
    const std::string requestId = RequestId;
    const int binding = _binding;
    FriendListManager::AcceptRequest(
        requestId, Guard([this, sender, requestId, binding](int code) {
            GenericPopUp::HideLoading();
            // Comes before the code is examined, so that after a refusal the player can try again
            // or reject.
            if (Shows(binding)) SetButtonsInteractable(true);
            if (code == refusals::LimitReached) return ShowFriendsLimit();
            // LimitReached concerns this player's own limit and has its own popup; other refusals,
            // such as SenderLimitReached or NoSuchRequest, end in the general error.
            if (code != 200) return FeedbackManager::ShowGeneralError();
            if (Shows(binding)) GetNode().SetActive(false);
            // Replaces the whole status, so details left from the request are cleared along with
            // it.
            sender->FriendshipStatus = {FriendStatus::Friends, {}};
            PelvarLocalDataBase::SetPlayerMiniProfile(*sender);
            PVL_FriendRequestsManager::Forget(requestId);
            // The new friend is added to the open panel directly, without fetching the list again.
            // If no panel is found, this step is skipped.
            if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find())
                panel->CreateNewFriendListitngElement(sender, true);
            FeedbackManager::Instance()->ShowSuccess(
                Feedback::FeedbackType::Profile,
                Translation::Format("Friends-Now-Friend", FirstWord(sender->DisplayName)));
        }),
        Guard([this, binding](FriendListManager::ErrorCode) {
            Failed();
            if (Shows(binding)) SetButtonsInteractable(true);
        }));
}

void PVL_FriendElement::RejectRequest() {
    // Awake connects the secondary button whatever the friendship is, so a press without a
    // received request must end here.
    if (_profile->FriendshipStatus.Status != FriendStatus::RequestRecieved) return;
    SetButtonsInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    const Profile sender = _profile;
    const std::string requestId = RequestId;
    const int binding = _binding;
    FriendListManager::RejectRequest(requestId, Guard([this, sender, requestId, binding] {
                                         GenericPopUp::HideLoading();
                                         if (Shows(binding)) GetNode().SetActive(false);
                                         // Returns the profile to a blank friendship status, then
                                         // stores it, so that the local copy no longer shows a
                                         // pending request.
                                         sender->FriendshipStatus = {};
                                         PelvarLocalDataBase::SetPlayerMiniProfile(*sender);
                                         PVL_FriendRequestsManager::Forget(requestId);
                                     }),
                                     Guard([this, binding](FriendListManager::ErrorCode) {
                                         Failed();
                                         // On failure the request still stands, so the row stays
                                         // visible and both buttons work again.
                                         if (Shows(binding)) SetButtonsInteractable(true);
                                     }));
}

}  // namespace Pelvar
