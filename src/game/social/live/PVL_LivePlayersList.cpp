/*
 * Fills the strip of live players from a single database read. Start puts up the skeleton and
 * sends the request, OnRead filters the children into LivePlayers, and Fill shuffles those and
 * gives each a pooled row. A read that fails, finds nothing or leaves nobody after the filter
 * never reaches Fill, so the skeleton stays. The search button works apart from this and leads to
 * the friends tab.
 */
#include "game/social/live/PVL_LivePlayersList.h"

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "hosted/Backend.h"
#include "protocol/tree/Nodes.h"

namespace Pelvar {
namespace {

constexpr const char* LivePlayersPath = protocol::tree::LivePlayers;
constexpr const char* LogPrefix = "[FetchLivePlayers]:: ";
/// The player's own child may be among them.
constexpr int ChildrenRead = PVL_LivePlayersList::MostShown + 1;

// Passes over an empty id, an id of four dashes and the local player.
bool IsListed(const LivePlayer& player) {
    return !player.UserId.empty() && player.UserId != "----" &&
           player.UserId != PelvarPlayer::LocalMiniProfile().UserId;
}

}  // namespace

REGISTER_COMPONENT(PVL_LivePlayersList);

void PVL_LivePlayersList::Start() {
    LivePlayersList->SetActive(false);
    LivePlayersSekelton->SetActive(true);
    SearchFriendsButton->OnClick.Add(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        FindFriends();
    });
    _pool = {"social/live/live-player", MostShown, LivePlayersList.Get()};
    // The same limit as OnRead puts on the list, so the pool has room for a row for each listed
    // player.
    _pool.MaxPooledObjects = MostShown;
    // Dropped with the strip, so an answer that comes after the scene has gone finds nothing.
    hosted::Backend::Instance().Database.Get(
        LivePlayersPath, {.LimitToFirst = ChildrenRead},
        Guard([this](const hosted::Result<hosted::Snapshot>& read) { OnRead(read); }));
}

void PVL_LivePlayersList::OnRead(const hosted::Result<hosted::Snapshot>& read) {
    if (!read) return _debugLogger.LogError(std::string(LogPrefix) + "Request is faulted.");
    if (!read.Value.Exists()) return _debugLogger.Log(std::string(LogPrefix) + "No data found.");
    const std::vector<hosted::Snapshot> children = read.Value.Children();
    _debugLogger.Log(std::string(LogPrefix) + "Request completed.");
    _debugLogger.Log(std::string(LogPrefix) +
                     base::Format("Data loaded successfully, child count = {0}", children.size()));

    LivePlayers.clear();
    for (const hosted::Snapshot& child : children) {
        LivePlayer player = LivePlayer::From(child);
        // The limit counts only players who were kept. If the 31 children read include the local
        // player, the other 30 can still fill the strip; if they do not, the last one is left out.
        if (IsListed(player) && LivePlayers.size() < MostShown && !GameStatics::IsPrevUser(player.UserId))
            LivePlayers.push_back(std::move(player));
    }
    if (!LivePlayers.empty()) Fill();
}

void PVL_LivePlayersList::Fill() {
    // Without this the rows would stand in the order in which the read listed the children.
    Extensions::Shuffle(LivePlayers);
    if (LivePlayerTemplate) LivePlayerTemplate->SetActive(false);
    for (const LivePlayer& player : LivePlayers) {
        if (PVL_LivePlayerEntry* entry = _pool.GetObject()) entry->SetEntry(player);
    }
    // The list and the skeleton change places only after the rows are set, so the strip is not
    // shown half filled.
    LivePlayersList->SetActive(true);
    LivePlayersSekelton->SetActive(false);
}

void PVL_LivePlayersList::FindFriends() {
    const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
    // Does nothing when there is no navigation bar or its friends tab has no screen to go to.
    if (!bar || !bar->Toggles[PVL_NavBar::FriendsTab]->HasScreen()) return;
    if (bar->CurrentIndex() != PVL_NavBar::FriendsTab) bar->SetCurrentIndex(PVL_NavBar::FriendsTab);
    if (PVL_FriendsPanel* friends = PVL_FriendsPanel::Find()) {
        // The friend list and the requests are switched off before the search is switched on, so
        // that search is the one left on.
        friends->FriendListListener(false);
        friends->FriendRequestsListener(false);
        friends->FindFriendsListener(true);
    }
}

}  // namespace Pelvar
