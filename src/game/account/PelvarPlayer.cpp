/*
 * Holds the local player's profile, avatar and segment, and keeps the account's device details,
 * linked flags and default items up to date. The state lives in one `Held` object that the world
 * provides, while the inventory and the linked flags are static members. A loaded profile comes in
 * through `SetLocalPlayer`, which notes this device and then tells the listeners. Database paths
 * are built from the id of the user signed in at that moment.
 */
#include "game/account/PelvarPlayer.h"

#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/services/push/CloudMessaging.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "hosted/signin/ProviderSession.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

constexpr std::string_view SegmentKey = "Player-Segment";

struct Held {
    CollectiveProfile Profile;
    Sprite Avatar;
    std::optional<PelvarPlayer::PlayerSegment> Segment;
};

Held& State() {
    return World::Current().Service<Held>();
}

DeviceInfo ThisDevice() {
    return {.DeviceId = Device::UniqueId(),
            .DeviceModel = Device::Model(),
            .DeviceName = Device::Name(),
            .OsVersion = Device::OperatingSystem(),
            .LastLogin = JDateTime::Now()};
}

}  // namespace

CollectiveProfile& PelvarPlayer::LocalPlayer() {
    return State().Profile;
}

void PelvarPlayer::SetLocalPlayer(CollectiveProfile profile) {
    // The profile goes in first because `UpdatePlayerInfo` edits the stored one, and the event
    // comes last so that listeners see it with this device noted.
    LocalPlayer() = std::move(profile);
    UpdatePlayerInfo();
    PlayerStatsUpdated();
}

void PelvarPlayer::UpdatePlayerInfo() {
    DataModels::PlayerInfo& info = LocalPlayer().PlayerInfo;
    const auto subscriptionId = CloudMessaging::OneSignalId();
    info.UpdateData(ThisDevice(), GameStatics::CurrentVersion(), subscriptionId.value_or(""));
    // The record in memory is brought up to date even without a user; only the database writes
    // need one.
    if (!FirebaseUser()) return;
    const std::string path = LocalPlayerDataPath() + db::player::Info + "/";
    FirebaseDatabaseClient::SetValue(path + "LastLogin", info.LastLogin);
    FirebaseDatabaseClient::SetValue(path + "PlayerDevices", info.PlayerDevices);
    FirebaseDatabaseClient::SetValue(path + "GameVersion", info.GameVersion);
    // Sends the optional itself, whereas the record in memory holds an empty text when there is no
    // id.
    FirebaseDatabaseClient::SetValue(path + "OneSignalId", subscriptionId);
}

std::shared_ptr<const hosted::User> PelvarPlayer::FirebaseUser() {
    return FirebaseManager::CurrentUser();
}

std::string PelvarPlayer::UserId() {
    const auto user = FirebaseUser();
    return user ? user->UserId : std::string();
}

std::string PelvarPlayer::LocalPlayerDataPath() {
    return db::player::Users + ("/" + (FirebaseUser() ? UserId() + "/" : "XXX"));
}

std::string PelvarPlayer::LocalPlayerMiniProfilePath() {
    return LocalPlayerDataPath() + db::Join({db::player::Data, db::player::MiniProfile}) + "/";
}

Sprite PelvarPlayer::LocalPlayerAvatar() {
    return State().Avatar ? State().Avatar : FeedbackManager::DefaultProfileAvatar();
}

void PelvarPlayer::SetLocalPlayerAvatar(Sprite picture) {
    State().Avatar = std::move(picture);
}

void PelvarPlayer::CheckLinkedAccount() {
    using hosted::ProviderSession;
    using hosted::SignInProvider;
    for (const EmailInfo& identity : LocalPlayer().PlayerInfo.EmailAddresses) {
        if (identity.ProviderId == ProviderSession(SignInProvider::PlatformAccount).ProviderId())
            IsGoogleLinked = true;
        if (identity.ProviderId == ProviderSession(SignInProvider::SocialNetwork).ProviderId())
            IsFacebookLinked = true;
    }
}

PelvarPlayer::PlayerSegment PelvarPlayer::PlayerSegmentInfo() {
    auto& segment = State().Segment;
    // Read from the preferences on first use and from memory afterwards. Text that cannot be
    // parsed gives the default segment, whose colors are all 0, meaning no tint.
    if (!segment)
        segment = base::FromJson<PlayerSegment>(Prefs::GetString(SegmentKey)).value_or(PlayerSegment{});
    return *segment;
}

void PelvarPlayer::SetPlayerSegmentInfo(const PlayerSegment& segment) {
    // Memory has to be set along with the preferences, since `PlayerSegmentInfo` does not read
    // them again once it has a segment.
    State().Segment = segment;
    Prefs::SetString(SegmentKey, base::ToJson(segment));
}

void PelvarPlayer::CheckDefaults() {
    // Before the first fetch there is no inventory to compare, so the server is not asked.
    if (!Inventory || Inventory->MissingDefaults(GameStatics::Data().Items).empty()) return;
    PelvarCloudMethods::UpdateDefaultItems([](const std::shared_ptr<PlayerInventory>& granted) {
        // Without a granted inventory the present one stays untouched.
        if (!granted) return;
        Inventory = *granted;
        Inventory->CleanDuplicates();
        // Comes after the new inventory is in place and rid of its duplicates.
        GameStatics::Instance()->ItemSelection().CleanSelection();
    });
}

}  // namespace Pelvar
