/*
 * Shows the waiting gifts as pages to leaf through, open and answer. PopulateNewGifts makes a
 * hidden page for each gift, asking the server for the sender's profile where a player sent it,
 * and the panel opens once the last page is made. Navigate picks a page by index, but the other
 * steps find it by the gift's uid. One sender area and one set of buttons serve all the pages, so
 * ShowSender has to run whenever the current page changes. A list that comes while the panel shows
 * is only noted, and built after it has slid out.
 */
#include "game/social/gifts/PVL_ReceiveGiftsPanel.h"

#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/gifts/GiftingSystem.h"
#include "game/store/friends/PVL_ReachedFriendsLimit.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ReceiveGiftsPanel);

namespace {

using Claimed = GiftingSystem::ClaimGiftStatus;
namespace refusals = protocol::refusals;

void ShowGeneralFailure() {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("General-Error-Occurred-Title"), true);
}

}  // namespace

void PVL_ReceiveGiftsPanel::Init() {
    SetBackButton();
    SenderName->SetText("");
    PreviousButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        Navigate(_currentIndex - 1);
    });
    NextButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        Navigate(_currentIndex + 1);
    });
    OpenGiftButton->OnClick.Replace(*this, [this] { Claim(); });
    AddFriendButton->OnClick.Replace(*this, [this] { AddFriend(); });
    GiftBackButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (const PVL_ReceivedGift* page = Current()) PVL_MiniProfile::Current()->ShowGiftsOnly(page->UserID);
    });
    SenderButton->OnClick.Replace(*this, [this] {
        const PVL_ReceivedGift* page = Current();
        if (!page || page->IsAdmin) return;
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_MiniProfile::Current()->Show(page->UserID);
    });

    // Listens before the check below, because the check raises this event when it finds gifts.
    GiftingSystem::NewGiftReceived.Replace(
        *this, [this](const std::vector<GiftInfo>& gifts) { PopulateNewGifts(gifts); });
    GiftingSystem& gifting = GiftingSystem::Instance();
    gifting.Init();
    gifting.CheckForNewGifts();
}

// Goes by uid, not by index, since pages stand in the order they were made. Null while the current
// gift has no page yet or its page is gone, so callers check for it.
PVL_ReceivedGift* PVL_ReceiveGiftsPanel::Current() const {
    const auto found = std::ranges::find_if(_receivedGifts, [this](const Ref<PVL_ReceivedGift>& page) {
        return page && page->GiftUID == _currentId;
    });
    return found == _receivedGifts.end() ? nullptr : found->Get();
}

// Keeps the pages if none was opened and their number matches the waiting gifts: three unopened
// pages and three gifts stay, while three pages with one opened are rebuilt.
void PVL_ReceiveGiftsPanel::PopulateGifts() {
    const auto& waiting = GiftingSystem::ReceivedGifts();
    const bool unchanged =
        !_receivedGifts.empty() && _openedCount == 0 && _receivedGifts.size() == waiting.size();
    if (!unchanged) PopulateNewGifts(waiting);
}

void PVL_ReceiveGiftsPanel::PopulateNewGifts(const std::vector<GiftInfo>& newList) {
    // Pages on show are not torn down under the player; the mark lets Hide build the new list
    // later.
    if (IsShowing()) {
        _needsRefresh = true;
        return;
    }
    if (_fetchingCount > 0) return;

    for (const Ref<PVL_ReceivedGift>& page : _receivedGifts) {
        if (page) page->GetNode().Destroy();
    }
    for (const Ref<Image>& dot : _indicators) {
        if (dot) dot->GetNode().Destroy();
    }
    _receivedGifts.clear();
    _indicators.clear();
    _openedCount = 0;
    _claimFailed = false;
    _currentIndex = 0;
    // The list is the stats' own, which the next copy of the stats overwrites: keep one of our own.
    const std::vector<GiftInfo> gifts = newList;
    // Set to the full number before any page is made, because a gift from the game finishes its
    // page inside the loop. With two gifts that takes the count from 2 to 1, and the panel still
    // waits for the other.
    _currentCount = _fetchingCount = static_cast<int>(gifts.size());
    const int build = ++_currentBuild;
    // The first gift's page calls ShowSender while the build is still running, and that finds the
    // page by this id.
    if (!gifts.empty()) _currentId = gifts.front().GiftUid;

    for (int i = 0; i < std::ssize(gifts); ++i) {
        const GiftInfo& gift = gifts[i];
        if (gift.SenderId == GiftInfo::SystemSenderId) {
            PVL_ReceivedGift& page = MakePage(gift);
            page.IsFriend = page.IsAdmin = true;
            page.SenderName = Translation::Get("Pelvar");
            page.SenderPictureDetails = PVL_PlayerPicture::GetDefault(FeedbackManager::DefaultAdminAvatar(),
                                                                      PVL_PlayerPicture::Admin);
            PageMade(i, page);
            continue;
        }
        const auto made = [this, build, gift, i](const std::shared_ptr<PlayerMiniProfile>& profile) {
            // An answer to an older build stops here, so it neither adds a page nor lowers the
            // count of the present build.
            if (build != _currentBuild) return;
            PVL_ReceivedGift& page = MakePage(gift);
            if (profile) {
                const FriendStatus status = profile->FriendshipStatus.Status;
                // A request already sent counts as friendship, since the flag decides whether the
                // add button shows.
                page.IsFriend = status == FriendStatus::Friends || status == FriendStatus::RequestSent;
                page.SenderName = StringExtension::FixRtlLetters(profile->DisplayName);
                // A built-in picture comes inside the call, before the page holds its record: keep it for
                // the record, and give one that comes later to the record and the sender area.
                const auto early = std::make_shared<Sprite>();
                page.SenderPictureDetails = PVL_PlayerPicture::GetPictureDetails(
                    profile->AvatarUrl, profile->UserId, profile->PlayerStats.IsVIP(),
                    Guard([this, early, uid = gift.GiftUid](const Sprite& picture) {
                        *early = picture;
                        // For a picture that comes inside the call this finds the page without its
                        // record and does nothing; the line after the call then fills the record
                        // in.
                        PictureArrived(uid, picture);
                    }));
                if (*early) page.SenderPictureDetails->AvatarSprite = *early;
            } else {
                page.SenderPictureDetails = PVL_PlayerPicture::GetDefault();
            }
            PageMade(i, page);
        };
        // A sender whose profile cannot be had still gets a page, so that the build completes.
        PelvarCloudMethods::GetPlayerMiniProfile(gift.SenderId, Guard(made),
                                                 Guard([made](const std::string&) { made(nullptr); }));
    }
}

// Adds the page to the list at once, so pages stand in the order they are made. If a player's gift
// comes first and the game's second, the game's page is made inside the loop and leads whenever
// the profile arrives later. The page stays hidden until Navigate picks it.
PVL_ReceivedGift& PVL_ReceiveGiftsPanel::MakePage(const GiftInfo& gift) {
    PVL_ReceivedGift& page = Layout::Instantiate<PVL_ReceivedGift>("social/gifts/received-gift", *Pages);
    page.GetNode().SetActive(false);
    page.GiftUID = gift.GiftUid;
    page.UserID = gift.SenderId;
    page.GiftType = GiftInfo::Type(gift.GiftType);
    const bool isPack = page.GiftType == GiftInfo::Type::Iap || page.GiftType == GiftInfo::Type::Vip;
    page.SetGiftProductId(isPack ? gift.GiftItemId : std::string(PVL_ReceivedGift::InGameGift));
    page.NewColor();
    _receivedGifts.emplace_back(&page);
    return page;
}

// The index is the gift's place in the incoming list, not the page's in _receivedGifts. It has to
// run once for each gift, as the call that brings the count to zero opens the panel.
void PVL_ReceiveGiftsPanel::PageMade(int index, PVL_ReceivedGift& page) {
    _indicators.emplace_back(&Layout::Instantiate<Image>("social/gifts/gift-dot", *Dots));
    if (index == 0) ShowSender();
    page.GetNode().SetActive(false);
    _fetchingCount = std::max(0, _fetchingCount - 1);
    if (_fetchingCount == 0) ShowWhenReady(_currentCount);
}

void PVL_ReceiveGiftsPanel::ShowWhenReady(int count) {
    if (count > 0 && std::ssize(_receivedGifts) == count) Show(count);
}

void PVL_ReceiveGiftsPanel::Show(int count) {
    if (IsShowing()) return;
    _needsRefresh = false;
    NavigationHolder->SetActive(count > 1);
    OpenGiftHolder->SetActive(count > 0);
    InteractionsHolder->SetActive(false);
    ShowWithBack(Guard([this] { Back(); }));
    Navigate(0);
}

// Closes once every gift is opened, or after a failed claim, so that a gift that cannot be claimed
// does not hold the player here. Otherwise, say with two of three opened, a message asks for the
// rest, and either answer registers Back again so that the next press is handled too.
void PVL_ReceiveGiftsPanel::Back() {
    if (_openedCount == _currentCount || _claimFailed) return Hide();
    const auto again = Guard([this] { BackManager::RegisterBack(Guard([this] { Back(); }), this); });
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Claim-All-Gifts-Title"))
        .SetMessage(Translation::GetRaw("Claim-All-Gifts-Message"))
        .OnSubmit(Translation::Get("Okay"), again)
        .OnCancel("", again)
        .Show();
}

// At this first call the panel still counts as showing, so nothing is rebuilt; _needsRefresh is
// set if the pages are out of date. The rebuild follows the slide, and opens the panel again if
// gifts are still waiting.
void PVL_ReceiveGiftsPanel::Hide() {
    PopulateGifts();
    PVL_LevelThreePanel::Hide(Guard([this] {
        // The popup counts as showing until it has slid out.
        Invoke(0, [this] {
            if (_needsRefresh) {
                _needsRefresh = false;
                PopulateGifts();
            }
        });
    }));
}

// An index outside the pages is ignored, so the arrow handlers pass one less or one more without
// checking.
void PVL_ReceiveGiftsPanel::Navigate(int nextIndex) {
    const int count = std::ssize(_receivedGifts);
    if (nextIndex < 0 || nextIndex >= count) return;
    _currentIndex = nextIndex;
    for (int i = 0; i < count; ++i) {
        if (_receivedGifts[i]) _receivedGifts[i]->GetNode().SetActive(i == nextIndex);
    }
    for (int i = 0; i < std::ssize(_indicators); ++i) {
        if (_indicators[i]) _indicators[i]->GetNode().SetSize({15, i == nextIndex ? 10.0f : 5.0f});
    }
    PreviousButton->SetInteractable(nextIndex > 0);
    NextButton->SetInteractable(nextIndex < count - 1);
    _currentId = _receivedGifts[nextIndex]->GiftUID;
    ShowSender();
}

// The record is updated even for a page that is not current, so that Navigate shows the picture
// later; the sender area is redrawn only for the current one. A picture whose page is gone is
// ignored.
void PVL_ReceiveGiftsPanel::PictureArrived(const std::string& giftUid, const Sprite& picture) {
    const auto page = std::ranges::find_if(
        _receivedGifts, [&](const Ref<PVL_ReceivedGift>& made) { return made && made->GiftUID == giftUid; });
    if (page == _receivedGifts.end() || !(*page)->SenderPictureDetails) return;
    (*page)->SenderPictureDetails->AvatarSprite = picture;
    if (_currentId == giftUid) ShowSender();
}

// Until a player's gift is opened just the open button shows; afterwards the row with the friend
// and gift-back buttons takes its place.
void PVL_ReceiveGiftsPanel::ShowSender() {
    const PVL_ReceivedGift* page = Current();
    if (!page) return;
    SenderName->SetText(page->SenderName);
    if (page->SenderPictureDetails) SenderPicture->SetPlayerPicture(page->SenderPictureDetails);
    AddFriendButton->GetNode().SetActive(!page->IsFriend && !page->IsAdmin);
    GiftBackButton->GetNode().SetActive(!page->IsAdmin);
    // The game's own gift has neither button, and their empty row would leave a blank band.
    InteractionsHolder->SetActive(page->Opened && !page->IsAdmin);
    OpenGiftHolder->SetActive(!page->Opened);
}

void PVL_ReceiveGiftsPanel::Claim() {
    PVL_ReceivedGift* page = Current();
    if (!page || page->Opened) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    GenericPopUp::ShowLoading(0.85f);
    // Read before the claim, as the granted VIP may arrive with the stats before the answer does.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    OpenGiftButton->SetInteractable(false);
    GiftingSystem::ClaimGift(page->GiftUID, Guard([this, wasVip, uid = page->GiftUID](Claimed status) {
                                 GenericPopUp::HideLoading();
                                 OpenGiftButton->SetInteractable(true);
                                 PVL_ReceivedGift* claimed = Current();
                                 if (status != Claimed::Success || !claimed || claimed->GiftUID != uid) {
                                     // From now on Back closes the panel without asking for the
                                     // remaining gifts.
                                     _claimFailed = true;
                                     return ShowGeneralFailure();
                                 }
                                 claimed->Open();
                                 ++_openedCount;
                                 ShowSender();
                                 // The reveal is for a player who was not VIP before this gift;
                                 // for one who was, the page opens with the sound alone.
                                 if (claimed->GiftType == GiftInfo::Type::Vip && !wasVip) {
                                     const auto* layer = PVL_LevelThreeParent::Instance().Get();
                                     if (layer && layer->VIPReveal && !layer->VIPReveal->IsShowing())
                                         layer->VIPReveal->Show();
                                 }
                                 PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::GiftOpen);
                             }));
}

void PVL_ReceiveGiftsPanel::AddFriend() {
    PVL_ReceivedGift* page = Current();
    if (!page) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Off while the request runs, so that a second tap does not send it twice.
    AddFriendButton->SetInteractable(false);
    FriendListManager::AddFriend(page->UserID, Guard([this, uid = page->GiftUID](int code) {
                                     if (code == refusals::Friends::RequestSent) {
                                         AddFriendButton->GetNode().SetActive(false);
                                         // Pressable again although hidden, since the same button
                                         // serves the next sender.
                                         AddFriendButton->SetInteractable(true);
                                         // The player may have leafed on meanwhile; the uid check
                                         // keeps the mark off another sender's page.
                                         if (PVL_ReceivedGift* sent = Current(); sent && sent->GiftUID == uid)
                                             sent->IsFriend = true;
                                         FeedbackManager::Instance()->ShowSuccess(
                                             Feedback::FeedbackType::Profile,
                                             Translation::Get("Friend-Request-Sent"), true);
                                     } else if (code == refusals::Friends::LimitReached) {
                                         if (const auto* layer = PVL_LevelThreeParent::Instance().Get();
                                             layer && layer->ReachedFriendsLimit)
                                             layer->ReachedFriendsLimit->Show();
                                     } else if (code == refusals::Throttled::TooManyTries) {
                                         FeedbackManager::ShowTooManyTries();
                                     } else {
                                         ShowGeneralFailure();
                                     }
                                 }),
                                 Guard([this](FriendListManager::ErrorCode) {
                                     ShowGeneralFailure();
                                     AddFriendButton->SetInteractable(true);
                                 }));
}

}  // namespace Pelvar
