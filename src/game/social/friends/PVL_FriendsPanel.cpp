/*
 * Runs the friends tab and its three pages. A fetched friend list is shuffled into the static list
 * and then built into pooled rows, one a frame, while a presence loop updates the same shared
 * profiles and moves their rows between the online and offline holders. Request rows come from a
 * pool of their own, filled from the request listener's list. Init creates both pools, and the row
 * builders return early until it has run. Work spread over frames runs only for the enabled tab,
 * so enabling it starts the builds and the presence loop again.
 */
#include "game/social/friends/PVL_FriendsPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/sharing/Invitations.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/friends/PVL_FriendRequestsManager.h"
#include "game/store/referral/PVL_ReferralPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/navigation/OptionsToggle.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/Translation.h"
#include "hosted/Backend.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

constexpr HvDebugLogger DebugLogger{};
constexpr double PresenceSeconds = 15;
constexpr int FriendRowsPooled = 10;

// Every state except Offline counts as online, so a value added to PlayerState lands in the online
// group unless it is handled here.
bool IsOnline(const PlayerMiniProfile& profile) {
    return profile.State != PlayerState::Offline;
}

/// "123-456-789".
std::string Grouped(const std::string& playerId) {
    std::string grouped;
    for (std::size_t i = 0; i < playerId.size(); ++i) {
        // The test uses the position in the input, not in the grown result, so added dashes do not
        // shift the groups: "1234567" becomes "123-456-7".
        if (i != 0 && i % 3 == 0) grouped += '-';
        grouped += playerId[i];
    }
    return grouped;
}

}  // namespace

REGISTER_COMPONENT(PVL_FriendsPanel);

PVL_FriendsPanel* PVL_FriendsPanel::Find() {
    const Ref<PVL_LevelOneParent> tabs = PVL_LevelOneParent::Instance();
    return tabs ? tabs->FriendsPanel.Get() : nullptr;
}

// Writes through the shared profiles, so rows and other holders of the same pointers see the new
// values at once. The list is read when the answer arrives, not when it is asked for, and a state
// whose user id is no longer in it matches nothing.
void PVL_FriendsPanel::RefreshFriendListOnline(VoidCallback onComplete) {
    PelvarCloudMethods::GetFriendsStates(
        [onComplete](const FriendsStates& states) {
            for (const FriendStates& state : states.Friends) {
                for (const Profile& profile : FriendList) {
                    if (profile->UserId != state.UserId) continue;
                    profile->State = state.State;
                    profile->Coins = state.Coins;
                    profile->PlayerStats.VIPUntil = state.VIPUntil;
                }
            }
            Call(onComplete);
        },
        [onComplete](const std::string& error) {
            DebugLogger.LogError("[PVL_FriendsPanel]: RefreshFriendListOnline, error occured: " + error);
            // RefreshPresence waits for this call, so without it one failed request would end the
            // presence updates for as long as the tab stays open.
            Call(onComplete);
        });
}

void PVL_FriendsPanel::Init() {
    // The pools have to exist before the fetch below is answered, because OnFriendsLoaded drops a
    // list that finds no friends pool.
    _friendsPool.emplace("social/friends/friend-row", FriendRowsPooled, OfflineFriendsHolder.Get());
    _requestsPool.emplace("social/friends/request-row", 1, FriendRequestsContent.Get());
    OnlineFriendsCountText->SetText("0");
    OfflineFriendsCountText->SetText("0");
    FetchFriendList();
    LoadBlockList();
    ResetToggles();
}

void PVL_FriendsPanel::Start() {
    // The static list may still hold friends from an earlier home scene, so their rows can appear
    // before the new fetch is answered.
    StartBuildingRows();
    ClearSearch();
    SearchButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        FindPlayer(SearchInputField->Text());
    });
    SearchInputField->OnValueChanged.Add(*this, [this](const std::string& text) {
        // A text of full length starts the search by itself, without the button; shorter or longer
        // ones wait for it.
        if (text.size() == PVL_ReferralPopup::PlayerIdLength) FindPlayer(text);
    });
    FriendsToggle->OnValueChanged.Add(*this, [this](bool on) { FriendListListener(on); });
    FriendRequestsToggle->OnValueChanged.Add(*this, [this](bool on) { FriendRequestsListener(on); });
    FindFriendToggle->OnValueChanged.Add(*this, [this](bool on) { FindFriendsListener(on); });
    PlayerId->Follow(
        [] { return Translation::Format("Player-Id", Grouped(PelvarPlayer::LocalMiniProfile().PlayerId)); },
        true);
    SharePlayerId->OnClick.Add(*this, Invitations::ShareId);
    ShareGameButton->OnClick.Add(*this, Invitations::ShareGame);
}

void PVL_FriendsPanel::OnEnable() {
    FirebaseManager::CrashlyticsSetCustomKey("Level-One-Panel", GetNode().Name);
    // Ends in OnDisable, so a closed tab asks for no states.
    _presence = StartStep(RefreshPresence());
    // A fetch while the tab was closed left its rows switched off.
    if (_friendsPool) StartBuildingRows();
    _buildingRequests = StartStep(BuildRequests());
    if (const Ref<PVL_FriendRequestsManager> listener = PVL_FriendRequestsManager::Instance())
        listener->ShowIndicators();
}

void PVL_FriendsPanel::OnDisable() {
    _presence.Stop();
    ResetToggles();
}

// Sets the toggles without notice, since their listeners would play a sound and could start a
// fetch. The page nodes therefore have to be switched here by hand. The old page is read before it
// is overwritten, because a search needs clearing only when its page was open.
void PVL_FriendsPanel::ResetToggles() {
    FriendsToggle->SetIsOnWithoutNotify(true);
    FriendRequestsToggle->SetIsOnWithoutNotify(false);
    FindFriendToggle->SetIsOnWithoutNotify(false);
    if (_page == Page::Find) ClearSearch();
    _page = Page::Friends;
    FriendsContent->SetActive(true);
    FriendRequestsContent->SetActive(false);
    FindFriendContent->SetActive(false);
}

void PVL_FriendsPanel::FriendListListener(bool on) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // The listener also hears the toggle go off. Only turning it on from another page switches and
    // fetches again; the sound plays either way.
    if (!on || _page == Page::Friends) return;
    ShowPage(Page::Friends);
    FetchFriendList();
}

void PVL_FriendsPanel::FriendRequestsListener(bool on) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    if (!on || _page == Page::Requests) return;
    ShowPage(Page::Requests);
    FriendsRequestIndicator->SetActive(false);
    _buildingRequests = StartStep(BuildRequests());
}

void PVL_FriendsPanel::FindFriendsListener(bool on) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // The order of the two toggle events does not matter. If this one goes off first, the search
    // is cleared here; if the other goes on first, ShowPage clears it and this test no longer
    // holds.
    if (!on && _page == Page::Find) return ClearSearch();
    if (on && _page != Page::Find) ShowPage(Page::Find);
}

void PVL_FriendsPanel::ShowPage(Page page) {
    if (_page == Page::Find) ClearSearch();
    _page = page;
    FriendsContent->SetActive(page == Page::Friends);
    FriendRequestsContent->SetActive(page == Page::Requests);
    FindFriendContent->SetActive(page == Page::Find);
    Scroll->SetVerticalPosition(1);
}

// The toggles are set silently and their listeners then called by hand, the ones going off before
// the one going on, so the page changes as it would after a tap. If the requests page is open
// already, the last call only plays its sound.
void PVL_FriendsPanel::OpenRequests() {
    const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
    if (bar && bar->CurrentIndex() != PVL_NavBar::FriendsTab &&
        bar->Toggles.size() > PVL_NavBar::FriendsTab) {
        bar->Toggles[PVL_NavBar::FriendsTab]->OnClick();
    }
    FriendsToggle->SetIsOnWithoutNotify(false);
    FindFriendToggle->SetIsOnWithoutNotify(false);
    FriendRequestsToggle->SetIsOnWithoutNotify(true);
    FriendListListener(false);
    FindFriendsListener(false);
    FriendRequestsListener(true);
}

void PVL_FriendsPanel::RequestsChanged() {
    // A closed page needs no build now, since opening it or enabling the tab starts one from the
    // current list.
    if (IsActiveAndEnabled() && _page == Page::Requests) _buildingRequests = StartStep(BuildRequests());
}

void PVL_FriendsPanel::ShowRequestIndicator(bool anyRequests) {
    FriendsRequestIndicator->SetActive(anyRequests && !FriendRequestsToggle->IsOn());
}

// The count is kept even when the home screen's optional elements are absent; where they exist, a
// count of 0 hides the badge.
void PVL_FriendsPanel::SetOnlineFriendsCount(int count) {
    _onlineFriendsCount = count;
    if (!ActiveFriends || !ActiveFriendsCount) return;
    ActiveFriendsCount->SetText(Extensions::ToKFormat(count));
    ActiveFriends->SetActive(count > 0);
}

// A failed fetch is only logged, so the earlier list and its rows stay.
void PVL_FriendsPanel::FetchFriendList() {
    FriendListManager::GetFriendList(
        Guard([this](std::vector<Profile> friends) { OnFriendsLoaded(std::move(friends)); }),
        Guard([](FriendListManager::ErrorCode code) {
            DebugLogger.LogError(
                fmt::format("[FriendsPanel]: Failed to fetch friend list. {}", static_cast<int>(code)));
        }));
}

void PVL_FriendsPanel::OnFriendsLoaded(std::vector<Profile> friends) {
    _friendListUiRefs.clear();
    if (!_friendsPool) return;
    FriendList = std::move(friends);
    // Swaps from the last index down to 1, each with a random index from 0 to i. This relies on
    // Range leaving out its upper bound: with 4 friends the first draw is Range(0, 4), and a 4
    // would be past the end.
    for (int i = static_cast<int>(FriendList.size()) - 1; i > 0; --i)
        std::swap(FriendList[static_cast<std::size_t>(i)],
                  FriendList[static_cast<std::size_t>(Random::Range(0, i + 1))]);

    FriendsList& ids = PelvarPlayer::LocalPlayer().ProfileData.FriendsList;
    ids.Friends.clear();
    for (const Profile& profile : FriendList) ids.Friends.push_back(profile->UserId);
    // Counted from the list, so the home screen's badge is right at once, even if the tab is
    // closed and no rows are built.
    SetOnlineFriendsCount(static_cast<int>(
        std::ranges::count_if(FriendList, [](const Profile& profile) { return IsOnline(*profile); })));
    StartBuildingRows();
    // Raised last, so that subscribers find the list, the ids and the online count already
    // replaced.
    FriendListLoaded();
}

void PVL_FriendsPanel::StartBuildingRows() {
    // A build that runs still is replaced, so that no row or count is made twice.
    _building.Stop();
    // These refs point at rows that the pool is about to hand out for other friends, so they must
    // go before the reset.
    _friendListUiRefs.clear();
    if (!_friendsPool) return;
    _friendsPool->ResetAllPooledObjects();
    NoFriends->SetActive(FriendList.empty());
    OnlineFriendsHeader->SetActive(!FriendList.empty());
    OfflineFriendsHeader->SetActive(!FriendList.empty());
    if (IsActiveAndEnabled()) _building = StartStep(BuildRows(FriendList));
}

// Takes its own copy of the list, because FriendList can be replaced or grow while this is
// suspended between rows. A friend added during the build gets a row from the call that added it,
// and is not in the copy, so no second row follows. Thirty friends take thirty frames.
Step PVL_FriendsPanel::BuildRows(std::vector<Profile> friends) {
    _onlineFriendsCount = 0;
    _offlineFriendsCount = 0;
    for (const Profile& profile : friends) {
        CreateNewFriendListitngElement(profile, false);
        co_await NextFrame();
    }
    // Presence that came in meanwhile moved rows that were built already, and left the counts to this.
    _onlineFriendsCount = static_cast<int>(std::ranges::count_if(
        _friendListUiRefs, [](const auto& entry) { return entry.second && entry.second->IsOnline(); }));
    // Whatever is not online counts as offline: 5 rows with 3 online leave 2.
    _offlineFriendsCount = static_cast<int>(_friendListUiRefs.size()) - _onlineFriendsCount;
    WriteCounts();
}

// A new friend joins the shared list as well as the rows, unless the user id is there already.
// BuildRows passes false because its friends come from that list, and it leaves the headers and
// the count texts to its caller and its own last step.
void PVL_FriendsPanel::CreateNewFriendListitngElement(Profile profile, bool newFriend) {
    if (!_friendsPool || !profile) return;
    if (newFriend) {
        if (std::ranges::any_of(FriendList,
                                [&](const Profile& known) { return known->UserId == profile->UserId; }))
            return;
        FriendList.push_back(profile);
        NoFriends->SetActive(false);
    }
    PVL_FriendElement* row = _friendsPool->GetObject();
    if (!row) return;
    // A pooled row keeps what its last use left. An old request id or main action would otherwise
    // carry over to this friend.
    row->RequestId.clear();
    row->MainActionCallback = {};
    row->SetPlayerProfile(profile);
    const bool online = IsOnline(*profile);
    row->GetNode().SetParent(online ? OnlineFriendsHolder.Get() : OfflineFriendsHolder.Get());
    ++(online ? _onlineFriendsCount : _offlineFriendsCount);
    _friendListUiRefs.emplace_back(profile->UserId, Ref<PVL_FriendElement>(row));
    if (newFriend) {
        OnlineFriendsHeader->SetActive(true);
        OfflineFriendsHeader->SetActive(true);
        WriteCounts();
    }
}

void PVL_FriendsPanel::WriteCounts() {
    SetOnlineFriendsCount(_onlineFriendsCount);
    OnlineFriendsCountText->SetText(std::to_string(_onlineFriendsCount));
    OfflineFriendsCountText->SetText(std::to_string(_offlineFriendsCount));
}

// The pause starts after the answer, so requests never overlap and a round takes 15 seconds plus
// the reply time. An empty list sends nothing but is looked at again after the same pause.
Step PVL_FriendsPanel::RefreshPresence() {
    while (true) {
        if (!FriendList.empty()) {
            // Made anew each round and shared by the callback and the wait, so a flag set in one
            // round cannot end the wait of the next.
            const auto answered = std::make_shared<bool>(false);
            RefreshFriendListOnline(Guard([this, answered] {
                *answered = true;
                TakeStates();
            }));
            co_await Until([answered] { return *answered; });
        }
        co_await Seconds(PresenceSeconds);
    }
}

// Counts over the whole friend list but moves only rows that exist, as some may not be built yet.
void PVL_FriendsPanel::TakeStates() {
    int online = 0;
    int offline = 0;
    for (const Profile& profile : FriendList) {
        const bool isOnline = IsOnline(*profile);
        ++(isOnline ? online : offline);
        const auto found = std::ranges::find(_friendListUiRefs, profile->UserId,
                                             &std::pair<std::string, Ref<PVL_FriendElement>>::first);
        // Compares the pointers, not the ids: a row bound to another profile object, even one for
        // the same user, is left alone.
        if (found == _friendListUiRefs.end() || !found->second || found->second->PlayerProfile() != profile)
            continue;
        found->second->SetIsOnline(isOnline);
        found->second->GetNode().SetParent(isOnline ? OnlineFriendsHolder.Get() : OfflineFriendsHolder.Get());
    }
    // A build under way counts its own rows, which would otherwise be counted twice.
    if (_building) return;
    SetOnlineFriendsCount(online);
    _offlineFriendsCount = offline;
    WriteCounts();
}

Step PVL_FriendsPanel::BuildRequests() {
    if (!_requestsPool) co_return;
    _requestsPool->ResetAllPooledObjects();
    co_await NextFrame();
    const Ref<PVL_FriendRequestsManager> listener = PVL_FriendRequestsManager::Instance();
    // Copied, because the listener empties its list at each change and this step is suspended
    // between rows.
    const std::vector<FriendRequest> requests = listener ? listener->Requests : std::vector<FriendRequest>();
    for (const FriendRequest& request : requests) {
        PVL_FriendElement* row = _requestsPool->GetObject();
        if (!row) break;
        row->RequestId = request.RequestId;
        // Each row gets a profile object of its own, so a status changed in the row does not reach
        // the listener's record.
        row->SetPlayerProfile(std::make_shared<PlayerMiniProfile>(request.SenderProfile));
        co_await NextFrame();
    }
    // Depends on the requests, not on the rows made, so running out of pooled rows does not show
    // the empty notice.
    NoRequests->SetActive(requests.empty());
}

void PVL_FriendsPanel::LoadBlockList() {
    auto& blocked = PelvarPlayer::LocalPlayer().ProfileData.BlockList;
    blocked.clear();
    hosted::Backend::Instance().Database.Get(
        PelvarPlayer::LocalPlayerDataPath() + db::Join({db::player::Data, db::player::BlockList}),
        Guard([](const hosted::Result<hosted::Snapshot>& read) {
            if (!read) return DebugLogger.LogError("[FetchBlockList]: Request is faulted.");
            if (!read.Value.Exists()) return DebugLogger.Log("[FetchBlockList]: No data found.");
            auto& list = PelvarPlayer::LocalPlayer().ProfileData.BlockList;
            const std::vector<hosted::Snapshot> children = read.Value.Children();
            // A value that is not a string is stored as an empty one, and the child's key is
            // entered all the same.
            for (const hosted::Snapshot& child : children)
                list.insert_or_assign(child.Key, child.As<std::string>().value_or(""));
            DebugLogger.Log(
                fmt::format("[FetchBlockList]: Data loaded successfully, child count = {}", children.size()));
        }));
}

void PVL_FriendsPanel::ClearSearch() {
    // Makes the answer to a running search stale, so that it cannot bring a result back to the
    // cleared page.
    ++_search;
    NotFoundText->SetActive(false);
    FindFriendElement->SetActive(false);
    Loading->SetActive(false);
    SearchInputField->SetTextWithoutNotify("");
}

void PVL_FriendsPanel::FindPlayer(const std::string& playerId) {
    // A malformed id or the player's own is refused before anything changes, so an earlier result
    // stays in view.
    if (!PVL_ReferralPopup::IsPlayerId(playerId) || playerId == PelvarPlayer::LocalMiniProfile().PlayerId)
        return FeedbackManager::InputFieldWarning(*SearchInputField);
    Loading->SetActive(true);
    NotFoundText->SetActive(false);
    FindFriendElement->SetActive(false);
    const int search = ++_search;
    hosted::Backend::Instance().Database.Get(
        db::Join({db::UniqueIds, playerId}),
        Guard([this, search](const hosted::Result<hosted::Snapshot>& read) {
            // If search 4 is still out when search 5 starts, the answer to 4 stops here, before it
            // can hide the loading sign that now belongs to 5.
            if (search != _search) return;
            Loading->SetActive(false);
            // A failed read, a missing entry and a record that cannot be converted all end as not
            // found.
            const auto found = read && read.Value.Exists() ? read.Value.As<PlayerMiniProfile>()
                                                           : std::optional<PlayerMiniProfile>();
            if (!found) return NotFoundText->SetActive(true);
            FindFriendElement->RequestId.clear();
            FindFriendElement->SetPlayerProfile(std::make_shared<PlayerMiniProfile>(*found));
        }));
}

}  // namespace Pelvar
