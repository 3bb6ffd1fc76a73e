#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Instancer.h"
#include "game/foundation/ItemSelection.h"
#include "game/foundation/Unlockables.h"
#include "hosted/payments/Product.h"
#include "records/GameData.h"
#include "records/Prices.h"

namespace Pelvar {

/// The state that outlives scenes: the game data and what this run has seen. The start-up scene holds it, and
/// `MatchInHand` beside it.
class GameStatics : public InstancerPersistant<GameStatics> {
public:
    /// For `Scenes::Load(GameStatics::HOME)`.
    enum SCENES : int { PRELOGIN, LOGIN, HOME, GAMEPLAY, TUTORIAL };

    /// Only clients of the same online version meet.
    static constexpr const char* OnlineVersion = "2.2.0";
    /// Their user ids run from "bot000".
    static constexpr int OnlineBotsCount = 21;
    /// For classes that have no logger of their own.
    static constexpr HvDebugLogger GeneralDebugLogger{};

    void Awake() override;
    /// Runs at each load of the start-up scene, and starts the loading of the game data.
    void Initialize();

    // Game data

    /// Null until loaded, and replaced when the operators change it.
    std::shared_ptr<const Pelvar::GameData> GameData;
    bool FailedToLoadGameData = false;

    /// Raised when game data arrives from the database, at the first loading and whenever the operators
    /// change it.
    static inline Event<> GameDataChanged;
    /// The game data in hand, or an empty one. Do not keep the reference; copy `GameData` for that.
    static const Pelvar::GameData& Data();
    bool IsGameDataLoaded() const { return _isGameDataLoaded; }
    /// Tells the start-up scene, while that is active.
    void SetIsGameDataLoaded(bool loaded);
    /// From the cache if that is current, else from the database. The callbacks must be guarded: they run
    /// again whenever the operators change the data.
    void GetGameData(VoidCallback onComplete = {}, VoidCallback onFaild = {});

    /// VIP tables are not searched.
    static std::optional<PVL_Tier> FindTierById(std::string_view tierId);
    static bool IsPrevUser(std::string_view userId);
    static bool DisableAds();
    static const Unlockables& AllData();
    Pelvar::ItemSelection& ItemSelection();

    /// The app store's products that it sells, in its order; filled when the store initialises.
    std::vector<hosted::Product> AvailableIaps;
    /// Nothing while the store does not sell the product.
    std::optional<StorePrice> StorePriceOf(std::string_view productId) const;

    // This run

    /// The weekly coins board, in order of place.
    std::vector<std::string> LeaderboardIds;
    bool DailyGiftNotified = false;

    static inline std::optional<Events> ActiveEvent;
    static inline std::optional<Events> ActiveRewardEvent;
    static inline bool FRIENDS_NOTIFIED = false;
    /// `APP_OPENED_COUNT` has been raised.
    static inline bool GAME_COUNTED = false;
    static inline bool WonLastGame = false;
    /// Pleasant moments since the player was last asked for a rating.
    static inline int HappyEvents = 0;
    /// Openings of online play; an advertisement comes first while it is 0.
    static inline int ONLINE_INTERSTITIAL_VIEWED = 0;

    // Helpers

    static std::string CurrentVersion();
    /// False for a malformed version.
    static bool IsVersionLessThanRemote(std::string_view remoteVersion);
    /// Asks for each in turn, once, and reports whether all were granted.
    static Step AskForPermissions(BooleanCallback callback, std::vector<std::string> permissionArgs);
    /// In the next frame.
    static void ForceRebuildLayoutImmediate(Node& layoutRoot);

private:
    struct Loading {
        VoidCallback OnComplete;
        VoidCallback OnFaild;
    };

    Step LoadGameDataWhenReady();
    void LoadCachedGameData(const Loading& loading);
    void FollowState(const Loading& loading, bool justDownloaded);
    void CheckCachedGameData(const GameDataState* state, const Loading& loading);
    Step GetGameDataCloud(Loading loading, bool thenFollow);
    void FinishLoading(bool loaded, const Loading& loading);

    bool _isGameDataLoaded = false;
    std::optional<Pelvar::ItemSelection> _itemSelection;
};

}  // namespace Pelvar
