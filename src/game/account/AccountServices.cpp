/*
 * Answers two interfaces, `LocalPlayer` and `InterfaceServices`, by passing each call on to the
 * player's account, the cloud methods, Firebase or the image picker. It keeps no state of its own,
 * so what it returns is whatever the account holds at that moment. `Install` has to run before
 * code asks for either interface.
 */
#include "game/account/AccountServices.h"

#include "engine/core/World.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/gallery/ImagePicker.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

void AccountServices::Install() {
    World& world = World::Current();
    const Object& owner = world.Service<Object>();
    // One object of the world stands behind both interfaces.
    AccountServices& services = world.Service<AccountServices>();
    Registered<LocalPlayer>::Register(owner, services);
    Registered<InterfaceServices>::Register(owner, services);
}

std::string AccountServices::UserId() const {
    return PelvarPlayer::UserId();
}

// A reference to the account's own profile: a change made through it is seen by everyone who reads
// the profile.
MiniProfile& AccountServices::Profile() {
    return PelvarPlayer::LocalMiniProfile();
}

ProfileStats& AccountServices::Stats() {
    return PelvarPlayer::LocalStats();
}

Sprite AccountServices::Avatar() const {
    return PelvarPlayer::LocalPlayerAvatar();
}

void AccountServices::FetchAvatar(const std::string& descriptor, const std::string& userId,
                                  PictureCallback onLoaded, PictureCallback onPreLoaded) {
    PelvarCloudMethods::GetUserAvatar(descriptor, userId, std::move(onLoaded), std::move(onPreLoaded));
}

void AccountServices::NotifyFriends(VoidCallback onDone) {
    PelvarCloudMethods::NotifyFriends(std::move(onDone), {});
}

void AccountServices::FetchClosePlayers() {
    PelvarPlayer::GetLocalPlayerClosePlayers();
}

void AccountServices::SendLogs(const std::string& logs, const std::string& userId,
                               const std::string& screen) {
    // The id is captured by value, since the callback may run after the caller's string is gone.
    PelvarCloudMethods::SendLogs(logs, userId, screen, [userId] {
        // Without an id the logs are still sent, but the logging flag is left as it is.
        if (userId.empty()) return;
        // The flag goes off in memory and in the database together, so the two agree without
        // waiting for a reload.
        PelvarPlayer::LocalMiniProfile().EnableDebugLogging = false;
        FirebaseDatabaseClient::SetValue(
            PelvarPlayer::LocalPlayerMiniProfilePath() + protocol::tree::player::EnableDebugLogging, false);
    });
}

void AccountServices::LogEvent(const std::string& name, const char* parameter, const std::string& value) {
    FirebaseAnalyticsClient::LogEvent(name, parameter, value);
}

void AccountServices::SetCrashKey(std::string_view key, std::string_view value) {
    FirebaseManager::CrashlyticsSetCustomKey(key, value);
}

void AccountServices::BrowseImage(ImageCallback onChosen) {
    ImagePicker::BrowseImage(std::move(onChosen));
}

}  // namespace Pelvar
