#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Singleton.h"
#include "hosted/auth/Auth.h"
#include "records/CollectiveProfile.h"
#include "records/PlayerInventory.h"

namespace Pelvar {

/// The signed-in player: profile, inventory and picture.
class PelvarPlayer : public Singleton<PelvarPlayer> {
public:
    struct Colors {
        /// A hue in degrees; 0 or less is no tint.
        int PrimaryColor = 0;
        int SecondaryColor = 0;
        int BackgroundColor = 0;

        JSON_FIELDS(PrimaryColor, SecondaryColor, BackgroundColor)
    };

    struct PlayerSegment {
        PelvarPlayer::Colors Colors;

        JSON_FIELDS(Colors)
    };

    /// An account whose creation was finished has been loaded.
    static inline Event<> PlayerProfileLoaded;
    /// Reading or writing the profile failed, or fetching the inventory did.
    static inline Event<> PlayerProfileFailedToLoad;
    /// The mini profile is missing or has no user id.
    static inline Event<> ProfileDataFailedToLoad;
    /// An account is new, or was never finished. Tells whether it is an old player's, and the name so far.
    static inline Event<bool, const std::string&> PlayerProfileNewlyCreated;
    /// The profile or its stats were replaced.
    static inline Event<> PlayerStatsUpdated;

    /// Nothing until the first fetch.
    static inline std::optional<PlayerInventory> Inventory;
    static inline bool IsFacebookLinked = false;
    static inline bool IsGoogleLinked = false;

    // State

    /// Empty until a profile is loaded. Always the same object, so a reference stays good.
    static CollectiveProfile& LocalPlayer();
    /// Also notes this device in the account, here and in the database, and raises `PlayerStatsUpdated`.
    static void SetLocalPlayer(CollectiveProfile profile);
    static ProfileStats& LocalStats() { return LocalPlayer().ProfileStats; }
    static MiniProfile& LocalMiniProfile() { return LocalPlayer().ProfileData.MiniProfile; }

    /// Null while nobody is signed in.
    static std::shared_ptr<const hosted::User> FirebaseUser();
    /// Empty while nobody is signed in.
    static std::string UserId();
    /// "Users-V2/<user id>/"
    static std::string LocalPlayerDataPath();
    static std::string LocalPlayerMiniProfilePath();

    /// The default avatar until the player's own has been fetched.
    static Sprite LocalPlayerAvatar();
    static void SetLocalPlayerAvatar(Sprite picture);
    /// Sets the two linked flags from the account's identities, and never clears them.
    static void CheckLinkedAccount();
    static PlayerSegment PlayerSegmentInfo();
    static void SetPlayerSegmentInfo(const PlayerSegment& segment);
    /// Asks the server for the default items that `Inventory` lacks, if any, and then cleans the selection.
    static void CheckDefaults();

    // Loading

    void Init();
    /// Ends in one of the first four events. Ignored while nobody is signed in or a load runs.
    static void LoadUserProfile();
    /// A call during a fetch is dropped.
    static void GetPlayerInventory(VoidCallback onComplete = {});
    static void GetLocalPlayerAvatar();
    static void GetLocalPlayerClosePlayers();

    // Following and writing

    /// Follows the stats from now on.
    static void UpdatePlayerStats();
    static void UpdatePlayerOnlineStatus();
    static void UpdatePlayerState(PlayerState state);
    static void UpdatePlayerName(std::string newName, VoidCallback onSuccess, VoidCallback onFailed);
    static void UpdatePlayerSocailInfo(std::string instagramId, std::string snapchatId,
                                       VoidCallback onSuccess, VoidCallback onFailed);
    /// `picture` may be empty.
    static void UpdatePlayerAvatar(std::string descriptor, Sprite picture, VoidCallback onSuccess = {});
    static void UpdatePlayerAvatarFrame(const std::string& frameId);
    static void UpdateMessagingTokens(const std::string& subscriptionId);
    static void UpdatePlayerProviders();
    static void UpdatePlayerLanguage();
    /// Marks a new account as finished.
    static void UpdateNewlyCreatedProfile(VoidCallback onComplete, VoidCallback onFailed);

    void Awake() override { GetNode().KeepAcrossScenes(); }
    void Start() override { Init(); }

private:
    static constexpr HvDebugLogger DebugLogger{};

    static void UpdatePlayerInfo();
    static std::vector<EmailInfo> LinkedIdentities();

    /// Stops everything that is loading or following the last account.
    void DropAccount();
    void OnPlayerSignOut();
    Step LoadProfile();
    /// Fills `record` from that node of the player's; it stays empty if there is none. A failure ends the
    /// load.
    template <class T>
    Step ReadRecord(std::string node, std::shared_ptr<T>* record);
    template <class T>
    Step WriteRecord(std::string node, T record);
    Step CreateNewProfile();
    void OnLoadPlayerProfileFailed(std::string_view error);
    void OnPlayerProfileLoaded(CollectiveProfile profile);
    void LoadInventoryThen(VoidCallback onComplete);
    Step SaveMessagingTokens();

    static void ClaimAccountForThisDevice(VoidCallback onDone = {});
    static void TakeStats(const ProfileStats& stats);
    static void RefreshCounters();

    bool _isInitialized = false;
    PlayerState _state = PlayerState::Offline;
    Job _loadingProfile;
    /// Owns the callbacks of the account in hand.
    std::optional<Object> _account{std::in_place};
    /// Alive during a fetch, which a scene load abandons.
    Lifetime _inventoryFetch;
    std::optional<Object> _statsListener;
};

}  // namespace Pelvar
