/*
 * Follows the signed-in player's request node in the database and rebuilds the list of senders
 * whenever it changes. A change empties the list and asks for the senders' profiles; the answers
 * come back separately, and each one that still counts is appended, redraws the open page and may
 * add a notification. The change counter ties an answer to the change that asked for it. The
 * indicators need only the number of keys, so they are set before the profiles are in.
 */
#include "game/social/friends/PVL_FriendRequestsManager.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Utf8.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/navigation/OptionsToggle.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/Translation.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;

REGISTER_COMPONENT(PVL_FriendRequestsManager);

// While an id stays on the list, Take still stores the request but adds no notification, so
// erasing it lets a later request from the same sender be announced again.
void PVL_FriendRequestsManager::Forget(const std::string& requestId) {
    if (const Ref<PVL_FriendRequestsManager> listener = Instance())
        std::erase(listener->RequestsNotified, requestId);
}

void PVL_FriendRequestsManager::Start() {
    // The path is worked out once, so the listener stays on the node of the player who is signed
    // in at this moment.
    const std::string node = PelvarPlayer::LocalPlayerDataPath() +
                             db::Join({db::player::Data, db::player::FriendsRequests, db::player::Requests});
    FirebaseDatabaseClient::GetRawDataFromLocation(
        node, Guard([this](const std::string& json) { OnRequestsChanged(json); }), {}, *this);
}

void PVL_FriendRequestsManager::OnRequestsChanged(const std::string& json) {
    Requests.clear();
    // Raised before the fetches go out, so that answers to the previous change no longer match.
    const int change = ++_change;
    // An empty payload is read as an object without members. Text that cannot be parsed also
    // leaves no keys, and both darken the indicators.
    const auto node = base::JsonValue::Parse(json.empty() ? "{}" : json);
    std::vector<std::string> keys;
    if (node) {
        for (const auto& [key, value] : base::json::Members(**node)) keys.emplace_back(key);
    }
    _pending = static_cast<int>(keys.size());

    const CollectiveProfile& me = PelvarPlayer::LocalPlayer();
    std::vector<std::string> asked;
    // The limit is on keys looked at, not on profiles fetched: with 14 keys and 2 blocked senders
    // among the first 11, 9 profiles are asked for and _pending is 14.
    for (int i = 0; i < std::min(MostConsidered, _pending); ++i) {
        const std::string& id = keys[static_cast<std::size_t>(i)];
        if (me.IsBlocked(id) || std::ranges::count(asked, id) != 0) continue;
        asked.push_back(id);
        PelvarCloudMethods::GetPlayerMiniProfile(
            id, Guard([this, id, change](std::shared_ptr<PlayerMiniProfile> sender) {
                Take(id, std::move(sender), change);
            }));
    }
    // Runs with no keys as well, so that an open page loses withdrawn requests without waiting for
    // a profile.
    ShowIndicators();
    if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find()) panel->RequestsChanged();
}

void PVL_FriendRequestsManager::Take(const std::string& requestId, std::shared_ptr<PlayerMiniProfile> sender,
                                     int change) {
    // A later change has withdrawn or kept it, and asked again if so.
    if (change != _change || !sender) return;
    // A cached profile may be from before the request.
    sender->FriendshipStatus = {FriendStatus::RequestRecieved, requestId};
    Requests.push_back({.RequestId = requestId, .SenderProfile = *sender});
    if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find()) panel->RequestsChanged();
    // Tested after the request is stored, because every change empties the list and known requests
    // have to return to it.
    if (std::ranges::count(RequestsNotified, requestId) != 0) return;
    RequestsNotified.push_back(requestId);
    Notify(*sender);
}

void PVL_FriendRequestsManager::Notify(const PlayerMiniProfile& sender) {
    const Ref<PVL_NotificationManager> feed = PVL_NotificationManager::Instance();
    if (!feed) return;
    // "Ana Lee" is announced as "Ana"; a name that gives no words is used as it stands.
    const std::vector<std::string> words = base::Split(base::Trim(sender.DisplayName), ' ');
    const std::string first = words.empty() ? sender.DisplayName : words.front();
    feed->AddNotification({.Text = Translation::InEveryLanguage("Friends-Wants-Friend", first),
                           .Type = Notification::NotificationType::FriendRequestRecieved,
                           .AvatarUrl = sender.AvatarUrl,
                           .UserId = sender.UserId,
                           .OnClick = [] {
                               // Looked up at the click, so the notification keeps no pointer to a
                               // panel that may be gone by then.
                               if (PVL_FriendsPanel* panel = PVL_FriendsPanel::Find()) panel->OpenRequests();
                           }});
}

void PVL_FriendRequestsManager::ShowIndicators() const {
    const bool any = _pending > 0;
    PVL_FriendsPanel* panel = PVL_FriendsPanel::Find();
    if (panel) panel->ShowRequestIndicator(any);
    // The size test guards the index below, since the bar may hold fewer toggles.
    if (const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
        bar && bar->Toggles.size() > PVL_NavBar::FriendsTab) {
        OptionsToggle& tab = *bar->Toggles[PVL_NavBar::FriendsTab];
        if (tab.Indicator) tab.Indicator->SetActive(any && bar->CurrentIndex() != PVL_NavBar::FriendsTab);
    }
}

}  // namespace Pelvar
