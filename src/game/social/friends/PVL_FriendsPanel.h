#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/friends/PVL_FriendElement.h"
#include "records/FunctionReplies.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// The friends tab: the friends split into online and offline, the pending requests, and a search by player
/// id. It keeps the friend list that other screens read, and the friends' presence while it is open.
class PVL_FriendsPanel final : public Component {
public:
    using Profile = PVL_FriendElement::Profile;

    /// As last fetched, in random order. Outlives the home scene.
    static inline std::vector<Profile> FriendList;
    /// After every fetch that succeeded.
    static inline Event<> FriendListLoaded;
    /// Copies the friends' state, coins and VIP time into `FriendList`, and then calls back, also on failure.
    static void RefreshFriendListOnline(VoidCallback onComplete);

    /// The home scene's tab, if it is there.
    static PVL_FriendsPanel* Find();

    /// Once, at the home scene's start: the rows, the friend list and the block list.
    void Init();
    void FetchFriendList();
    /// With `newFriend`, the friend also joins `FriendList`.
    void CreateNewFriendListitngElement(Profile profile, bool newFriend);
    void FindPlayer(const std::string& playerId);

    void FriendListListener(bool on);
    void FriendRequestsListener(bool on);
    void FindFriendsListener(bool on);
    /// Selects the tab and its requests page.
    void OpenRequests();
    /// The listener has new requests: the page shows them if it is open.
    void RequestsChanged();
    /// Shown while there are requests and their page is not open.
    void ShowRequestIndicator(bool anyRequests);

    int OnlineFriendsCount() const { return _onlineFriendsCount; }
    void SetOnlineFriendsCount(int count);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Page { Friends, Requests, Find };

    void ShowPage(Page page);
    void OnFriendsLoaded(std::vector<Profile> friends);
    void StartBuildingRows();
    Step BuildRows(std::vector<Profile> friends);
    Step BuildRequests();
    Step RefreshPresence();
    void TakeStates();
    void WriteCounts();
    void LoadBlockList();
    void ClearSearch();
    void ResetToggles();

    Element<ScrollView> Scroll{this, "FriendsScroll"};
    Element<Toggle> FriendsToggle{this, "FriendsToggle"};
    Element<Toggle> FriendRequestsToggle{this, "FriendRequestsToggle"};
    Element<Toggle> FindFriendToggle{this, "FindFriendToggle"};
    Element<Node> FriendsContent{this, "FriendsContent"};
    Element<Node> FriendRequestsContent{this, "FriendRequestsContent"};
    Element<Node> FindFriendContent{this, "FindFriendContent"};
    Element<Node> OnlineFriendsHolder{this, "OnlineFriendsHolder"};
    Element<Node> OfflineFriendsHolder{this, "OfflineFriendsHolder"};
    Element<Node> OnlineFriendsHeader{this, "OnlineFriendsHeader"};
    Element<Node> OfflineFriendsHeader{this, "OfflineFriendsHeader"};
    Element<Button> ShareGameButton{this, "ShareGameButton"};
    Element<Button> SearchButton{this, "SearchButton"};
    Element<Button> SharePlayerId{this, "SharePlayerId"};
    Element<PVL_FriendElement> FindFriendElement{this, "FindFriendElement"};
    Element<Node> FriendsRequestIndicator{this, "FriendsRequestIndicator"};
    Element<Node> Loading{this, "Loading"};
    Element<Node> NoFriends{this, "NoFriends"};
    Element<Node> NotFoundText{this, "NotFoundText"};
    Element<Node> NoRequests{this, "NoRequests"};
    Element<Label> OnlineFriendsCountText{this, "OnlineFriendsCountText"};
    Element<Label> OfflineFriendsCountText{this, "OfflineFriendsCountText"};
    Element<Label> PlayerId{this, "PlayerId"};
    Element<InputField> SearchInputField{this, "SearchInputField"};
    /// On the home screen, beside its friends button.
    Element<Node> ActiveFriends{this, "/ActiveFriends", Presence::Optional};
    Element<Label> ActiveFriendsCount{this, "/ActiveFriendsCount", Presence::Optional};

    std::optional<ObjectPooler<PVL_FriendElement>> _friendsPool;
    std::optional<ObjectPooler<PVL_FriendElement>> _requestsPool;
    /// The row of each friend in the list, by user id.
    std::vector<std::pair<std::string, Ref<PVL_FriendElement>>> _friendListUiRefs;
    int _onlineFriendsCount = 0;
    int _offlineFriendsCount = 0;
    Page _page = Page::Friends;
    Job _building;
    Job _buildingRequests;
    Job _presence;
    /// Counts the searches, so that an answer to an earlier one is dropped.
    int _search = 0;
};

}  // namespace Pelvar
