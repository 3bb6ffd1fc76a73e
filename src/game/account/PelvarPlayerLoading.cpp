// The start of the service, and loading or creating the profile.

#include <fmt/format.h>

#include "base/Utf8.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/backend/http/NetworkinMan.h"
#include "game/foundation/GameStatics.h"
#include "game/online/invites/GameInvites.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/auth/Authentication.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/services/manager/Later.h"
#include "game/services/push/CloudMessaging.h"
#include "game/social/gifts/GiftingSystem.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/LanguageSelector.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

/// The address of the large form of a provider's picture.
std::string LargePhotoUrl(const protocol::Identity& identity) {
    // A provider is recognised by its id or by the picture's address, so an identity still matches
    // when only one of the two names it.
    const auto isFrom = [&](std::string_view provider) {
        return identity.ProviderId.find(provider) != std::string::npos ||
               identity.PhotoUrl.find(provider) != std::string::npos;
    };
    if (identity.PhotoUrl.empty()) return {};
    // An address ending in "=s96-c" becomes one ending in "=s520-c"; an address without that size
    // text comes back unchanged.
    if (isFrom("google")) return base::ReplaceAll(identity.PhotoUrl, "s96-c", "s520-c");
    if (isFrom("facebook")) return identity.PhotoUrl + "?width=960&height=960";
    // Pictures of other providers are left out, and the identity is stored with an empty address.
    return {};
}

// Serves both a new account and the replacement of a missing info record, so TimeCreated is the
// time at which the record was made.
DataModels::PlayerInfo NewPlayerInfo(std::string name, std::vector<EmailInfo> identities) {
    return {.PlayerName = std::move(name),
            .EmailAddresses = std::move(identities),
            .TimeCreated = JDateTime::Now(),
            .LastLogin = JDateTime::Now(),
            .GameVersion = GameStatics::CurrentVersion()};
}

}  // namespace

void PelvarPlayer::Init() {
    DebugLogger.Log("[PelvarPlayer]::Init()");
    // The exchange sets the flag and returns its earlier value, so the handlers below are added
    // once however often this is called. LoadUserProfile also calls it when nobody has done so
    // before.
    if (std::exchange(_isInitialized, true)) return;

    FirebaseAuthClient::OnPlayerSignedOut.Add(*this, [this] { OnPlayerSignOut(); });
    Authentication::OnProviderLinked.Add(*this, UpdatePlayerProviders);
    LanguageSelector::updateLanguage.Add(*this, UpdatePlayerLanguage);

    // Shared by existing and new accounts. By the time it runs the local profile has been set,
    // which the avatar request needs for its descriptor and user id.
    const auto arrive = [] {
        UpdatePlayerOnlineStatus();
        GetLocalPlayerAvatar();
        CheckLinkedAccount();
    };
    PlayerProfileLoaded.Add(*this, arrive);
    // Also for a new account, whose first gifts go out in the same run.
    PlayerProfileLoaded.Add(*this, [] { GiftingSystem::Instance().Init(); });
    PlayerProfileNewlyCreated.Add(*this, [](bool, const std::string&) { GiftingSystem::Instance().Init(); });
    // Not for a new account: its inbox is followed from the first challenge or invitation it makes or
    // answers.
    PlayerProfileLoaded.Add(*this, [] { GameInvites::Init(); });
    PlayerProfileNewlyCreated.Add(*this, [arrive](bool, const std::string&) { arrive(); });
    PlayerStatsUpdated.Add(*this, RefreshCounters);
}

// Clears what belongs to one account before another can take its place. The local player's data is
// not touched here: OnPlayerSignOut empties it, while a new load overwrites it.
void PelvarPlayer::DropAccount() {
    _loadingProfile.Stop();
    // Replacing this object ends the old account's guarded replies and queued work, so a late
    // inventory or avatar cannot land in the next account.
    _account.emplace();
    // Has to be cleared by hand, because the guarded replies that normally do it no longer arrive.
    // Left set, it would make GetPlayerInventory return early for the next account.
    _inventoryFetch = {};
    _statsListener.reset();
    Inventory.reset();
    IsFacebookLinked = IsGoogleLinked = false;
    SetLocalPlayerAvatar({});
}

void PelvarPlayer::OnPlayerSignOut() {
    // The server signs a device out when it no longer knows the account; whoever waits for a load is told.
    if (_loadingProfile || _inventoryFetch) RaiseLater(PlayerProfileFailedToLoad);
    // Comes after the test above, since it clears both of the members that the test reads.
    DropAccount();
    SetLocalPlayer({});
}

// Gives one entry for each identity of the signed-in user, and an empty list when nobody is signed
// in.
std::vector<EmailInfo> PelvarPlayer::LinkedIdentities() {
    std::vector<EmailInfo> linked;
    const auto user = FirebaseUser();
    if (!user) return linked;
    for (const protocol::Identity& identity : user->Identities) {
        linked.push_back({.EmailAddress = identity.Email,
                          .ProviderId = identity.ProviderId,
                          .ProviderUserId = identity.ProviderUserId,
                          .DisplayName = identity.DisplayName,
                          .ProfileImgUrl = LargePhotoUrl(identity)});
    }
    return linked;
}

// Starts the chain that ends in one of the profile events. LoadProfile reads the records one after
// another, OnPlayerProfileLoaded or CreateNewProfile sets the local player, and LoadInventoryThen
// fetches the inventory before the event is raised.
void PelvarPlayer::LoadUserProfile() {
    DebugLogger.Log("[PelvarPlayer]::LoadUserProfile().");
    PelvarPlayer& self = Instance();
    if (!self._isInitialized) self.Init();
    // A call made while a load is running is ignored, so two loads never fill the local player at
    // the same time.
    if (!FirebaseUser() || self._loadingProfile) return;

    // One account can follow another without a sign-out between them.
    self.DropAccount();
    DebugLogger.Log("[PelvarPlayer]::Calling DB.GetDataFromLocation.");
    // The stored value carries a prefix: user id "u1" is saved as "Past-u1", so a reader has to
    // allow for it.
    Prefs::SetString("Last-UID", "Past-" + UserId());
    FirebaseManager::CrashlyticsSetUserId(UserId());
    // The running step is kept so that a failed request or a sign-out can stop it.
    self._loadingProfile = self.StartStep(self.LoadProfile());
}

// Turns a callback request into a step that LoadProfile can wait for. A null record is a valid
// answer and means that nothing is stored there. A failed request does not return to the caller at
// all: it stops the whole load. The node is taken by value because the step outlives the caller's
// expression.
template <class T>
Step PelvarPlayer::ReadRecord(std::string node, std::shared_ptr<T>* record) {
    // Lives in this step's frame and guards both replies. When the load is stopped it goes with
    // the frame, so a late reply cannot write through references to variables that are gone.
    const Object request;
    bool answered = false;
    FirebaseDatabaseClient::GetDataFromLocation<T>(
        LocalPlayerDataPath() + node, request.Guard([&](std::shared_ptr<T> read) {
            *record = std::move(read);
            answered = true;
        }),
        request.Guard([this] {
            OnLoadPlayerProfileFailed("[PelvarPlayer]::LoadUserProfile : Failed to load player profile.");
        }));
    co_await Until([&] { return answered; });
}

// The counterpart of ReadRecord for writing: the caller goes on only after the write has
// succeeded, and a failure stops the load. An empty node addresses the player's whole record.
template <class T>
Step PelvarPlayer::WriteRecord(std::string node, T record) {
    const Object request;
    bool written = false;
    FirebaseDatabaseClient::SetRawJsonDataToLocation(
        LocalPlayerDataPath() + node, record, request.Guard([&] { written = true; }), request.Guard([this] {
            OnLoadPlayerProfileFailed(
                "[PelvarPlayer]::CreateNewProfile : Failed to create a new profile for the player.");
        }));
    co_await Until([&] { return written; });
}

void PelvarPlayer::OnLoadPlayerProfileFailed(std::string_view error) {
    // Stops the chain at whichever record it has reached. This keeps a failed read from passing
    // for an absent record, which for the stats would lead to a new profile being written over the
    // existing one.
    _loadingProfile.Stop();
    RaiseLater(PlayerProfileFailedToLoad);
    DebugLogger.LogError(error);
}

Step PelvarPlayer::LoadProfile() {
    std::shared_ptr<ProfileStats> stats;
    co_await ReadRecord(db::player::Stats, &stats);
    // The stats decide whether the account is new. Without them the other records are not looked
    // at, and CreateNewProfile writes everything in one go.
    if (!stats) {
        DebugLogger.Log("[PelvarPlayer]::_LoadUserProfile: ProfileStats null");
        co_await CreateNewProfile();
        co_return;
    }
    DebugLogger.Log("[PelvarPlayer]::_LoadUserProfile: ProfileStats Loaded");

    std::shared_ptr<DataModels::PlayerInfo> info;
    co_await ReadRecord(db::player::Info, &info);
    if (!info) {
        // Only this record is made anew: the coins and the friends are still there.
        DebugLogger.LogError("[PelvarPlayer]::_LoadUserProfile: playerInfo null");
        // The user can be gone after the waits above, and the next lines read the name from it.
        if (!FirebaseUser()) co_return;
        info = std::make_shared<DataModels::PlayerInfo>(
            NewPlayerInfo(FirebaseUser()->DisplayName, LinkedIdentities()));
        co_await WriteRecord(db::player::Info, *info);
    }
    DebugLogger.Log("[PelvarPlayer]::_LoadUserProfile: playerInfo Loaded");

    std::shared_ptr<MiniProfile> miniProfile;
    co_await ReadRecord(db::Join({db::player::Data, db::player::MiniProfile}), &miniProfile);
    // Unlike the info record, this one is not made anew. The load ends with
    // ProfileDataFailedToLoad, and the local player is not replaced.
    if (!miniProfile) {
        DebugLogger.LogError("[PelvarPlayer]::_LoadUserProfile: miniProfile null");
        RaiseLater(ProfileDataFailedToLoad);
        co_return;
    }
    DebugLogger.Log("[PelvarPlayer]::_LoadUserProfile: miniProfile Loaded");

    std::shared_ptr<OnlineStatus> status;
    co_await ReadRecord(db::Join({db::player::Data, db::player::OnlineStatus}), &status);
    // A missing online status is not an error: a default one is used, and UpdatePlayerOnlineStatus
    // writes the real values once the profile event is raised.
    OnPlayerProfileLoaded(
        {*stats, *info, {.MiniProfile = *miniProfile, .OnlineStatus = status ? *status : OnlineStatus()}});
}

void PelvarPlayer::OnPlayerProfileLoaded(CollectiveProfile profile) {
    // An empty user id marks a record that was not filled in. Returning here leaves the local
    // player and the stored device id as they were.
    if (profile.ProfileData.MiniProfile.UserId.empty()) {
        DebugLogger.LogError(
            "[PelvarPlayer]:: LoadUserProfile: Failed to load ProfileData checking profile version.\n" +
            profile.ProfileData.ToString());
        return RaiseLater(ProfileDataFailedToLoad);
    }
    // Requests take effect in order, so this lands before the stats listener's first value.
    if (profile.ProfileStats.CurrentDeviceId != Device::UniqueId()) ClaimAccountForThisDevice();

    // Copied before the profile is moved away, because the log line after the move still needs it.
    const std::string name = profile.ProfileData.MiniProfile.DisplayName;
    DebugLogger.Log(fmt::format(
        "[PelvarPlayer]::OnPlayerProfileLoaded : Player profile loaded successfully. Display Name= {},",
        name));
    SetLocalPlayer(std::move(profile));
    DebugLogger.Log(fmt::format("[PelvarPlayer]::OnPlayerProfileLoaded : Local display name= {},", name));
    HvDebugLogger::ForceOn = LocalMiniProfile().EnableDebugLogging;

    // The selection is written to the profile only after the inventory has arrived and
    // GetPlayerInventory has cleaned the selection against it.
    LoadInventoryThen([] {
        const ItemSelection& selection = GameStatics::Instance()->ItemSelection();
        FirebaseDatabaseClient::SetValue(LocalPlayerMiniProfilePath() + db::player::StrikerId,
                                         selection.Striker());
        FirebaseDatabaseClient::SetValue(LocalPlayerMiniProfilePath() + db::player::PucksId,
                                         selection.Pucks());
        // An account whose creation was broken off has stats but not this flag. It goes the way of
        // a new account, but with the name it already has, where CreateNewProfile passes an empty
        // one.
        LocalStats().FinishedCreatingAccount
            ? PlayerProfileLoaded()
            : PlayerProfileNewlyCreated(false, LocalMiniProfile().DisplayName);
    });
}

Step PelvarPlayer::CreateNewProfile() {
    DebugLogger.Log("[PelvarPlayer]::OnPlayerProfileLoaded : New user, calling CreateNewProfile()...");
    const auto user = FirebaseUser();
    if (!user) co_return;

    const int avatarCount = std::ssize(GenericPopUpUi::Instance()->DefaultAvatarPicker->DefaultAvatars);
    CollectiveProfile profile{.PlayerInfo = NewPlayerInfo(user->DisplayName, LinkedIdentities())};
    profile.ProfileData.MiniProfile = {
        .UserId = user->UserId,
        .AvatarUrl = AvatarDescriptor::ForNewAccount(Random::Range(0, avatarCount)),
        .DisplayName = user->DisplayName};
    profile.ProfileData.OnlineStatus = {true, PlayerState::Online};
    // Set before the write, since the next line sends the local player itself.
    SetLocalPlayer(std::move(profile));
    // The empty node puts the whole profile at the player's root in a single write, so no other
    // device can read a half-made one.
    co_await WriteRecord({}, LocalPlayer());

    DebugLogger.Log("[PelvarPlayer]::CreateNewProfile : New profile created successfully.");
    DebugLogger.Log(fmt::format(
        "[PelvarPlayer]::CreateNewProfile : No old profile found for this player ({}).", user->UserId));
    hosted::Analytics::SetUserId(user->UserId);
    LogEventEverywhere("completed_registration", false);
    LoadInventoryThen([] { PlayerProfileNewlyCreated(false, {}); });
}

// The token step is started but not waited for, so a push id that comes late, or not at all, does
// not hold up the inventory. The fetch is queued on the account object and is dropped with it.
void PelvarPlayer::LoadInventoryThen(VoidCallback onComplete) {
    StartStep(SaveMessagingTokens());
    Dispatcher::Enqueue(*_account, [onComplete] { GetPlayerInventory(onComplete); });
}

Step PelvarPlayer::SaveMessagingTokens() {
    DebugLogger.Log("[PelvarPlayer]::SaveMessagingTokens().");
    // Waits through both a missing and an empty id, which is why the value can be read without a
    // test below.
    co_await Until([] { return !CloudMessaging::OneSignalId().value_or("").empty(); });
    DebugLogger.Log(
        "[PelvarPlayer]::SaveMessagingTokens: OneSignalId received. Calling UpdateMessagingTokens().");
    UpdateMessagingTokens(*CloudMessaging::OneSignalId());
}

void PelvarPlayer::GetPlayerInventory(VoidCallback onComplete) {
    PelvarPlayer& self = Instance();
    // While a fetch is running a second call returns at once, and its onComplete is not called.
    if (self._inventoryFetch) return;
    self._inventoryFetch = NetworkinMan::Instance().Life();
    DebugLogger.Log("[PelvarPlayer]::GetPlayerInventory().");

    const auto onFetched = [&self, onComplete](const std::shared_ptr<PlayerInventory>& inventory) {
        self._inventoryFetch = {};
        // The inventory is stored and put in order before the selection is cleaned, and all of
        // this comes before onComplete, which may write the selected items to the profile.
        Inventory = *inventory;
        Inventory->CleanDuplicates();
        CheckDefaults();
        GameStatics::Instance()->ItemSelection().CleanSelection();
        Dispatcher::Enqueue(*self._account, [onComplete] {
            // The completion runs before the stats are followed, so the profile events are raised
            // first and the claim made during loading has already been sent.
            Call(onComplete);
            UpdatePlayerStats();
        });
    };
    // Clearing the marker lets a later call fetch again. onComplete is not called here: whoever
    // waits learns of the failure from the event.
    const auto onFailed = [&self](int) {
        self._inventoryFetch = {};
        RaiseLater(PlayerProfileFailedToLoad);
        DebugLogger.LogError("[PelvarPlayer]::GetPlayerInventory : Failed to get player inventory.");
    };
    PelvarCloudMethods::GetPlayerInventory(self._account->Guard(onFetched), self._account->Guard(onFailed));
}

void PelvarPlayer::GetLocalPlayerAvatar() {
    // A slow download must not replace a picture that was chosen meanwhile.
    const auto keep = [asked = LocalMiniProfile().AvatarUrl](const Sprite& picture) {
        // The descriptor in asked dates from the request, while the profile is read again when the
        // picture arrives. If their versions differ, the picture is thrown away and the current
        // one stays.
        if (AvatarDescriptor(asked).Version() != AvatarDescriptor(LocalMiniProfile().AvatarUrl).Version())
            return;
        SetLocalPlayerAvatar(picture);
        // A photo arrives after the home screen has opened.
        if (const auto bar = PVL_NavBar::Instance()) bar->UpdateAvatar();
    };
    PelvarCloudMethods::GetUserAvatar(LocalMiniProfile().AvatarUrl, LocalMiniProfile().UserId,
                                      Instance()._account->Guard(keep));
}

void PelvarPlayer::GetLocalPlayerClosePlayers() {
    const MiniProfile& profile = LocalMiniProfile();
    // One of the two ids is enough for a request; with neither there is nothing to ask for.
    if (profile.BestFriend.empty() && profile.Nemesis.empty()) return;

    // The answers are kept only in the local profile. The account guards this reply, so a result
    // asked for under one account is not stored in the next; an error is only logged.
    const auto onLoaded = [](const ClosePlayers& players) {
        LocalMiniProfile().BestFriendUserInfo = players.BestFriend;
        LocalMiniProfile().NemesisUserInfo = players.Nemesis;
        DebugLogger.Log(fmt::format("[GetLocalPlayerClosePlayers] Loaded, BestFriend = {} | Nemesis = {}",
                                    players.BestFriend.DisplayName, players.Nemesis.DisplayName));
    };
    PelvarCloudMethods::GetClosePlayers(
        profile.BestFriend, profile.Nemesis, Instance()._account->Guard(onLoaded),
        [](const std::string& error) {
            DebugLogger.Log("[GetLocalPlayerClosePlayers] Error occured = " + error);
        });
    DebugLogger.Log(fmt::format("[GetLocalPlayerClosePlayers] BestFriend_ID = {} | Nemesis_ID = {}",
                                profile.BestFriend, profile.Nemesis));
}

}  // namespace Pelvar
