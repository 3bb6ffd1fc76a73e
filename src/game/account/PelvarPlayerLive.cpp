// Following the stats, the rule of one device for each account, and presence.

#include "engine/device/Device.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/signin/SignOut.h"
#include "game/foundation/Extensions.h"
#include "game/overlay/menus/SubMenus.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

/// Null while there is no database, or nobody to write for.
hosted::Database* PlayersDatabase() {
    return FirebaseManager::IsReady() && PelvarPlayer::FirebaseUser()
               ? FirebaseManager::Instance()->FirebaseDatabaseDI
               : nullptr;
}

// Addresses a single field below the online status node, so IsOnline and State can each be
// written, or left with the server for a disconnect, without touching the other.
std::string StatusPath(const char* key) {
    return PelvarPlayer::LocalPlayerDataPath() + db::Join({db::player::Data, db::player::OnlineStatus, key});
}

void SignOutAndQuit() {
    GenericPopUp::ShowLoading();
    SignOutAndForget();
    World::Current().Quit();
}

}  // namespace

void PelvarPlayer::UpdatePlayerStats() {
    auto& listener = Instance()._statsListener;
    // A set listener means the stats are already followed, so repeated calls, such as one after
    // each inventory load, do nothing until DropAccount or a failure resets it.
    if (listener) return;
    listener.emplace();
    // After a failure the next call tries again.
    FirebaseDatabaseClient::GetDataFromLocation<ProfileStats>(
        LocalPlayerDataPath() + db::player::Stats,
        [](const std::shared_ptr<ProfileStats>& stats) {
            if (stats) TakeStats(*stats);
        },
        listener->Guard([&listener] { listener.reset(); }), listener->Life());
}

// An empty device id is claimed at once, another device's id brings up the question, and this
// device's own id needs nothing. For example, with "A" stored and this device being "B", choosing
// to stay writes "B", and the next value from the listener matches. The new stats are kept in all
// three cases, even while the question is open.
void PelvarPlayer::TakeStats(const ProfileStats& stats) {
    if (stats.CurrentDeviceId.empty()) {
        ClaimAccountForThisDevice();
    } else if (stats.CurrentDeviceId != Device::UniqueId()) {
        GenericPopUp::ShowConflictedSessions(SignOutAndQuit, [] {
            GenericPopUp::HideConflictSessions();
            GenericPopUp::ShowLoading();
            ClaimAccountForThisDevice(GenericPopUp::HideLoading);
        });
    }
    LocalStats() = stats;
    // Raised after the copy above, because RefreshCounters reads the counters back from
    // LocalStats.
    PlayerStatsUpdated();
}

// The same callback serves success and failure, so a loading panel that waits for it is closed
// either way.
void PelvarPlayer::ClaimAccountForThisDevice(VoidCallback onDone) {
    FirebaseDatabaseClient::SetValue(
        LocalPlayerDataPath() + db::Join({db::player::Stats, db::player::CurrentDeviceId}),
        Device::UniqueId(), onDone, onDone);
}

void PelvarPlayer::RefreshCounters() {
    const ProfileStats& stats = LocalStats();
    // The bar and the menus are tested separately, since stats can arrive while either of them
    // does not exist.
    if (const auto bar = PVL_NavBar::Instance()) {
        bar->UpdateCoins(stats.Coins, false);
        bar->TopBar->PowderCount->SetText("x" + Extensions::ToKFormat(stats.PowderUses));
    }
    if (const auto menus = SubMenus::Instance()) menus->UpdateCoins(stats.Coins, false);
}

void PelvarPlayer::UpdatePlayerOnlineStatus() {
    hosted::Database* database = PlayersDatabase();
    if (!database) return;
    database->Set(StatusPath(db::player::IsOnline), base::ToJsonValue(true));
    database->SetOnDisconnect(StatusPath(db::player::IsOnline), base::ToJsonValue(false));
    UpdatePlayerState(PlayerState::Online);
    // Offline is only left with the server for the moment of the disconnect. The remembered state
    // stays as it is, so the reconnect handler below can restore it.
    database->SetOnDisconnect(StatusPath(db::player::State), base::ToJsonValue(PlayerState::Offline));
    database->RemoveOnDisconnect(db::Join({db::GameInvites, UserId(), db::GameInvitesInbox}));

    // The server has made those writes by the time a lost connection is back.
    hosted::Backend::Instance().Connection.ConnectedChanged.Replace(
        *Instance()._account, [database](bool connected) {
            if (!connected) return;
            database->Set(StatusPath(db::player::IsOnline), base::ToJsonValue(true));
            // Sends the last remembered state rather than plain Online, because the player may
            // have moved to another state since arriving.
            UpdatePlayerState(Instance()._state);
        });
}

void PelvarPlayer::UpdatePlayerState(PlayerState state) {
    // Remembered before the database is looked at, so the value is kept even when nothing can be
    // written now.
    Instance()._state = state;
    if (hosted::Database* database = PlayersDatabase())
        database->Set(StatusPath(db::player::State), base::ToJsonValue(state));
}

}  // namespace Pelvar
