// The changes that players make to their own profile.

#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/reports/Reporter.h"
#include "game/foundation/GameStatics.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/push/CloudMessaging.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "hosted/Backend.h"
#include "hosted/crash/CrashLog.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

// Writes one field on the server and leaves the local profile alone, so callers that need the
// local copy to match change it themselves. Both callbacks may be left out.
void WriteProfileField(const char* key, const auto& value, VoidCallback onSuccess = {},
                       VoidCallback onFailed = {}) {
    FirebaseDatabaseClient::SetValue(PelvarPlayer::LocalPlayerMiniProfilePath() + key, value, onSuccess,
                                     onFailed);
}

}  // namespace

void PelvarPlayer::UpdatePlayerName(std::string newName, VoidCallback onSuccess, VoidCallback onFailed) {
    using Response = PelvarCloudMethods::ChangeDisplayNameResponse;
    PelvarCloudMethods::ChangePlayerName(newName, [=](Response response) {
        // Reaching the limit is reported and then treated like every other refusal: the next line
        // calls onFailed and nothing local changes.
        if (response == Response::ReachedChangeLimit)
            Reporter::ReportPlayer("Pelvar", UserId(), "Reached Changing Name Limit", {});
        if (response != Response::Success) return Call(onFailed);

        // The sign-in service keeps its own copy of the name, and NewPlayerInfo is filled from
        // that copy when a record has to be made.
        hosted::Backend::Instance().Auth.UpdateDisplayName(newName, {});
        LocalMiniProfile().DisplayName = newName;
        Call(onSuccess);
    });
}

// The two fields are written one after the other, Snapchat only once Instagram has succeeded. If
// the second write fails, onFailed is called although the new Instagram id is already stored, both
// on the server and locally.
void PelvarPlayer::UpdatePlayerSocailInfo(std::string instagramId, std::string snapchatId,
                                          VoidCallback onSuccess, VoidCallback onFailed) {
    // The steps are defined in reverse order, because each one captures a copy of the step that
    // follows it.
    const auto keepSnapchat = [=] {
        LocalMiniProfile().SnapchatID = snapchatId;
        Call(onSuccess);
    };
    const auto keepInstagram = [=] {
        LocalMiniProfile().InstagramID = instagramId;
        WriteProfileField(db::player::SnapchatID, snapchatId, keepSnapchat, onFailed);
    };
    WriteProfileField(db::player::InstagramID, instagramId, keepInstagram, onFailed);
}

void PelvarPlayer::UpdatePlayerAvatar(std::string descriptor, Sprite picture, VoidCallback onSuccess) {
    // Changed before the request is sent, so GetLocalPlayerAvatar can tell that a download started
    // earlier is for an older descriptor.
    LocalMiniProfile().AvatarUrl = descriptor;
    WriteProfileField(db::player::AvatarUrl, descriptor, std::move(onSuccess),
                      FeedbackManager::ShowGeneralError);
    // With an empty picture only the descriptor changes, and the picture on display stays.
    if (picture) SetLocalPlayerAvatar(std::move(picture));
}

void PelvarPlayer::UpdatePlayerAvatarFrame(const std::string& frameId) {
    const Unlockables& looks = GameStatics::AllData();
    const FrameStats* frame = looks.Find<FrameStats>(frameId);
    if (!frame)
        return hosted::CrashLog::Log(
            "[PelvarPlayer]:: UpdatePlayerAvatarFrame: frameStats = null for frameID " + frameId);

    // Offline play equips the default frame without a profile; writing then would replace the real picture.
    MiniProfile& profile = LocalMiniProfile();
    if (profile.UserId.empty()) return;
    // Only the frame part is replaced, and the picture stays the one the player had. The number of
    // frames is passed along with the index.
    const std::string descriptor =
        AvatarDescriptor(profile.AvatarUrl).WithFrame(frame->Index, std::ssize(looks.Frames));
    // Choosing the frame already worn ends here, without a write or a loading panel.
    if (descriptor == profile.AvatarUrl) return;

    // The panel is closed by success and failure alike, so both callbacks of the write below are
    // needed.
    GenericPopUp::ShowLoading();
    profile.AvatarUrl = descriptor;
    WriteProfileField(db::player::AvatarUrl, descriptor, GenericPopUp::HideLoading,
                      GenericPopUp::HideLoading);
    if (const auto bar = PVL_NavBar::Instance()) bar->UpdateAvatar();
}

// Keeps the id locally and on the server, then tags the push subscription with the player's
// current display name.
void PelvarPlayer::UpdateMessagingTokens(const std::string& subscriptionId) {
    LocalPlayer().PlayerInfo.OneSignalId = subscriptionId;
    FirebaseDatabaseClient::SetValue(LocalPlayerDataPath() + db::Join({db::player::Info, "OneSignalId"}),
                                     subscriptionId);
    CloudMessaging::OneSignalSetTag({{"player_name", LocalMiniProfile().DisplayName}});
}

// Replaces the whole stored list with the current identities instead of adding the new one, so an
// identity that is no longer linked drops out.
void PelvarPlayer::UpdatePlayerProviders() {
    FirebaseDatabaseClient::SetValue(LocalPlayerDataPath() + db::Join({db::player::Info, "EmailAddresses"}),
                                     LinkedIdentities());
}

void PelvarPlayer::UpdatePlayerLanguage() {
    WriteProfileField(db::player::SelectedLanguage, LanguageSelector::CurrentLanguage());
}

// Reads the mini profile back from the server and sets the finished flag only after it has
// arrived. Until the flag is stored, each load raises PlayerProfileNewlyCreated, so a creation
// that was broken off is taken up again.
void PelvarPlayer::UpdateNewlyCreatedProfile(VoidCallback onComplete, VoidCallback onFailed) {
    const auto finish = [=](const std::shared_ptr<MiniProfile>& profile) {
        // An absent profile counts as a failure and leaves the flag unset.
        if (!profile) return Call(onFailed);
        LocalMiniProfile() = *profile;
        FirebaseDatabaseClient::SetValue(
            LocalPlayerDataPath() + db::Join({db::player::Stats, db::player::FinishedCreatingAccount}), true,
            onComplete, onFailed);
    };
    FirebaseDatabaseClient::GetDataFromLocation<MiniProfile>(LocalPlayerMiniProfilePath(), finish, onFailed);
}

}  // namespace Pelvar
