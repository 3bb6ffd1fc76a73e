/*
 * Loads the game data and keeps it current. After a connection check, a cached copy is compared
 * with the small state record in the database, and the full data is downloaded only if there is no
 * cached copy or the state calls for it. The listener on that record stays, so a later change
 * takes the same path again. Loads that finish or fail end in FinishLoading, which sets the flags
 * and runs the caller's callbacks.
 */
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/startup/LoadLoginScene.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/store/purchase/Purchaser.h"
#include "protocol/tree/Nodes.h"
#include "protocol/tree/Path.h"

namespace Pelvar {

namespace db = protocol::tree;

void GameStatics::SetIsGameDataLoaded(bool loaded) {
    _isGameDataLoaded = loaded;
    // Runs after a failed load too, so the start-up scene is not left waiting.
    if (Scenes::ActiveIndex() == PRELOGIN) LoadLoginScene::LoadLogin();
}

Step GameStatics::LoadGameDataWhenReady() {
    co_await Until(FirebaseManager::IsReady);
    GetGameData();
}

void GameStatics::GetGameData(VoidCallback onComplete, VoidCallback onFaild) {
    const Loading loading{std::move(onComplete), std::move(onFaild)};
    ConnectivityTest::CheckInternetConnection(Guard([this, loading](bool connected) {
        Dispatcher::Enqueue(*this, [this, loading, connected] {
            if (connected) {
                LoadCachedGameData(loading);
            } else {
                // Without a connection the load fails here, and the cache is not consulted.
                Log::Info("GameStatics: FailedToLoadGameData no internet connection!");
                FinishLoading(false, loading);
            }
        });
    }));
}

void GameStatics::LoadCachedGameData(const Loading& loading) {
    auto cached = PelvarLocalDataBase::GetGameData();
    // With no cached copy this also drops the data in hand, so Data() is empty until the download
    // arrives.
    GameData = cached ? std::make_shared<Pelvar::GameData>(std::move(*cached)) : nullptr;
    if (!GameData) {
        // There is no timestamp to compare yet, so the download comes first and following starts
        // after it.
        StartStep(GetGameDataCloud(loading, true));
        return;
    }
    FollowState(loading, false);
}

// A first download is a cached copy too, and must hear of later changes as well.
void GameStatics::FollowState(const Loading& loading, bool justDownloaded) {
    // Shared, so that copies of the callback see one flag.
    auto first = std::make_shared<bool>(true);
    FirebaseDatabaseClient::GetDataFromLocation<GameDataState>(
        db::Join({db::GameData, db::GameDataState}),
        Guard([this, loading, justDownloaded, first](const std::shared_ptr<GameDataState>& state) {
            const bool unchanged = state && GameData && state->Timestamp == GameData->State.Timestamp;
            // After a download the first answer usually repeats what was just loaded and reported,
            // so it is skipped; otherwise the callbacks would run twice. The exchange stands
            // first, so the flag is cleared whatever the other tests say.
            if (std::exchange(*first, false) && justDownloaded && unchanged) return;
            CheckCachedGameData(state.get(), loading);
        }),
        Guard([this, loading] { StartStep(GetGameDataCloud(loading, false)); }), Life(), false);
}

// With 100 cached, a state of 100 that allows the cache finishes at once, and a state of 120
// downloads. A missing state, or one that forbids the cache, downloads as well.
void GameStatics::CheckCachedGameData(const GameDataState* state, const Loading& loading) {
    const bool unchanged = state && GameData && state->Timestamp == GameData->State.Timestamp;
    if (unchanged && state->UseCache) {
        Log::Info("GameStatics: GameDataLoaded from Cache");
        FinishLoading(true, loading);
        return;
    }
    // Must come before the download, which writes the new data into the cache.
    if (state && !unchanged && state->ResetCache) PelvarLocalDataBase::RefreshCache(true);
    StartStep(GetGameDataCloud(loading, false));
}

Step GameStatics::GetGameDataCloud(Loading loading, bool thenFollow) {
    co_await Until(FirebaseManager::IsReady);
    Log::Info("GameStatics: Fetching GameData");
    const auto onRead = [this, loading, thenFollow](const std::shared_ptr<Pelvar::GameData>& data) {
        Log::Info(data ? "GameStatics: GameDataLoaded from Cloud" : "GameStatics: FailedToLoadGameData");
        if (data) {
            // Set before FollowState, whose listener compares against this timestamp. A failed
            // read skips the block and leaves the earlier data in place.
            GameData = data;
            PelvarLocalDataBase::SetGameData(*data);
            if (thenFollow) FollowState(loading, true);
        }
        FinishLoading(data != nullptr, loading);
        // Raised last, so that handlers find the new data and the loaded flag already set.
        if (data) GameDataChanged();
    };
    FirebaseDatabaseClient::GetDataFromLocation<Pelvar::GameData>(db::GameData, Guard(onRead),
                                                                  Guard([onRead] { onRead(nullptr); }),
                                                                  FirebaseDatabaseClient::Once, false);
}

void GameStatics::FinishLoading(bool loaded, const Loading& loading) {
    // Set before SetIsGameDataLoaded, which may move on to login, so that the failure is already
    // known there.
    FailedToLoadGameData = !loaded;
    // The store is told of the products once, when they are first known.
    if (loaded && !Purchaser::Instance()) Node::Create("[Purchaser]").Add<Purchaser>();
    SetIsGameDataLoaded(loaded);
    Call(loaded ? loading.OnComplete : loading.OnFaild);
}

}  // namespace Pelvar
