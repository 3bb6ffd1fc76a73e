/*
 * Decides at startup whether the player may go on, and to which screen. The checks run in a fixed
 * order: game data, connection, forced update, device ban, sign-in, player ban. Each starts the
 * next from its callback, and the chain ends at a panel, the login screen or the loading of the
 * profile. A retry runs it again from the beginning.
 */
#include "game/account/bans/BansHandler.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/bans/BanningManager.h"
#include "game/account/signin/LoginScreen.h"
#include "game/account/signin/SignOut.h"
#include "game/foundation/GameStatics.h"
#include "game/services/auth/Authentication.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/services/manager/Deployment.h"
#include "game/services/storage/StorageCache.h"
#include "game/ui/gate/BansPopUps.h"
#include "game/ui/loading/OverScenesElement.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr int GameDataWaitSeconds = 30;

bool IsUpdateForced() {
    const RemoteConfigValues& config = GameStatics::Data().RemoteConfig.Android;
    // Both must hold: with ForceUpdate off, an older version may still go on.
    return config.ForceUpdate && GameStatics::IsVersionLessThanRemote(config.CurrentVersion);
}

void ShowForcedUpdate() {
    const auto leaveForStore = [] {
        Device::OpenUrl(Deployment::Instance().StorePage);
        World::Current().Quit();
    };
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Outdated-Version-Title"))
        .SetMessage(Translation::GetRaw("Outdated-Version-Message"))
        .SetBackBackable(false)
        .OnSubmit(Translation::Get("Close"), leaveForStore)
        .Show();
}

}  // namespace

REGISTER_COMPONENT(BansHandler);

void BansHandler::Start() {
    _bansPopUps->OnRetry.Add(*this, [this] { CheckBans(); });
    CheckBans();
}

void BansHandler::CheckBans() {
    // Ends a wait that is still running, so a retry does not leave two of them counting side by
    // side.
    StopAllSteps();
    StartStep(WaitForGameData());
}

Step BansHandler::WaitForGameData() {
    for (int elapsed = 0; !GameStatics::Instance()->IsGameDataLoaded();) {
        co_await RealSeconds(1);
        // The count goes up after each one-second wait and must exceed the limit: 30 is not more
        // than 30, so the offline panel appears after the 31st wait.
        if (++elapsed > GameDataWaitSeconds) co_return ShowOfflinePanel();
    }
    ConnectivityTest::CheckInternetConnection(Guard([this](bool online) {
        if (!online) return ShowOfflinePanel();
        IsUpdateForced() ? ShowForcedUpdate() : CheckDevice();
    }));
}

// Comes before the sign-in check, so a banned device reaches neither the login screen nor a
// profile. A failed check shows the offline panel instead of letting the player through.
void BansHandler::CheckDevice() {
    const auto onChecked = [this](const CheckPlayerBanStatus& status) {
        if (!ShowBan(status)) CheckSignIn();
    };
    const auto onFailed = [this](ErrorCode error) {
        ShowOfflinePanel();
        GameStatics::GeneralDebugLogger.Log(fmt::format(
            "[BansHandler]::Start : Error occured while checking device bans. Error={}", ToString(error)));
    };
    BanningManager::CheckDeviceBans(Guard(onChecked), Guard(onFailed));
}

void BansHandler::CheckSignIn() {
    if (Authentication::IsAuthenticated() && !Authentication::IsAnonymous()) {
        // A full sign-in goes on to the player check, unless the key marks an unfinished profile.
        // In that case the account is signed out, and the player lands on the login screen like a
        // guest or somebody not signed in.
        if (!Prefs::HasKey(ProfileNotCompleteKey)) return CheckPlayerAndLoadProfile("[BansHandler]::Start");
        SignOutAndForget();
    }
    StorageCache::ClearCache();
    OverScenesElement::Instance()->HideLoading(Guard([this] { _loginScreen->ShowMainPanel(); }));
}

void BansHandler::CheckPlayerAndLoadProfile(std::string caller) {
    const auto onChecked = [this](const CheckPlayerBanStatus& status) {
        if (ShowBan(status)) return;
        // The server may have refused the stored sign-in meanwhile, as after the account's deletion.
        Authentication::IsAuthenticated() ? PelvarPlayer::LoadUserProfile() : CheckSignIn();
    };
    // Copied before the request, so the failure log names the account that was asked about even if
    // the sign-in changes meanwhile.
    const std::string userId = PelvarPlayer::UserId();
    const auto onFailed = [=, this](ErrorCode error) {
        ShowOfflinePanel();
        GameStatics::GeneralDebugLogger.Log(
            fmt::format("{} : Error occured while checking player bans. UserId={}, Error={}", caller, userId,
                        ToString(error)));
    };
    BanningManager::CheckPlayerBansStatus(userId, Guard(onChecked), Guard(onFailed));
}

// Returns true when a ban panel is on its way, which tells the caller to stop. A permanent ban
// takes precedence when both flags are set.
bool BansHandler::ShowBan(const CheckPlayerBanStatus& status) {
    if (!status.IsPermanent && !status.IsAnyActive) return false;
    // The status is captured by value, because the panel opens only after loading is hidden and
    // the caller's reference may have ended by then.
    OverScenesElement::Instance()->HideLoading(Guard([this, status] {
        status.IsPermanent ? _bansPopUps->ShowPermPanel(status.Reason)
                           : _bansPopUps->ShowTempPanel(status.EndDate, status.Reason);
    }));
    return true;
}

void BansHandler::ShowOfflinePanel() {
    OverScenesElement::Instance()->HideLoading(Guard([this] { _bansPopUps->ShowOfflinePanel(); }));
}

}  // namespace Pelvar
