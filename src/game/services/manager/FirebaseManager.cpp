/*
 * Brings up the hosted backend's clients in a fixed order and gives static access to them. `Awake`
 * queues `Init` through the dispatcher, while `ForceInit` runs it at once for callers that cannot
 * wait; whichever comes first does the work. `IsInitialized` then opens the crash log calls, which
 * are ignored until that point.
 */
#include "game/services/manager/FirebaseManager.h"

#include "engine/core/Dispatcher.h"
#include "engine/device/Prefs.h"
#include "engine/gui/Layout.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/services/manager/OnlineManagerSettings.h"
#include "game/services/push/CloudMessaging.h"
#include "hosted/crash/CrashLog.h"

namespace Pelvar {

REGISTER_COMPONENT(FirebaseManager);

namespace {

HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly};

}  // namespace

bool FirebaseManager::IsReady() {
    return Instance() && Instance()->IsInitialized;
}

void FirebaseManager::ForceInit() {
    if (Instance()) Instance()->Init();
}

FirebaseAuthClient& FirebaseManager::AuthClient() {
    return FirebaseAuthClient::Instance();
}

FirebaseDatabaseClient& FirebaseManager::DatabaseClient() {
    return FirebaseDatabaseClient::Instance();
}

std::shared_ptr<const hosted::User> FirebaseManager::CurrentUser() {
    return AuthClient().CurrentUser();
}

bool FirebaseManager::IsAuthenticated() {
    return AuthClient().IsAuthenticated();
}

void FirebaseManager::CrashlyticsSetUserId(std::string_view identifier) {
    if (IsReady()) hosted::CrashLog::SetUserId(identifier);
}

void FirebaseManager::CrashlyticsSetCustomKey(std::string_view key, std::string_view value) {
    if (IsReady()) hosted::CrashLog::SetCustomKey(key, value);
}

void FirebaseManager::Awake() {
    InstancerPersistant::Awake();
    // A second manager stops here, so it does not queue an `Init` of its own.
    if (Instance() != this) return;
    DebugLogger.Log("[FirebaseManager]::Awake : Checking dependencies.");
    CheckDependencies();
}

void FirebaseManager::CheckDependencies() {
    // The backend's clients are linked into the program, so none can be missing.
    Dispatcher::Enqueue(*this, [this] { Init(); });
}

void FirebaseManager::Init() {
    // Makes the queued call harmless after `ForceInit`, so listeners and clients are not started
    // twice.
    if (IsInitialized) return;
    auto& backend = hosted::Backend::Instance();
    // The pointers are filled before the clients start, so they are already in place for code that
    // runs during the calls below.
    FirebaseAppDI = &backend;
    FirebaseStorageDI = &backend.Storage;
    FirebaseAuthDI = &backend.Auth;
    FirebaseDatabaseDI = &backend.Database;
    FirebaseConfigDI = &backend.RemoteConfig;

    AuthClient().Init();
    FirebaseDynamicLinksClient::AddListener();
    CloudMessaging::Initialize();
    FirebaseRemoteConfigClient::Initialize();
    IsInitialized = true;

    // Until here the logger stays at `ErrorsOnly`, whatever the settings say.
    DebugLogger.LoggingLevel =
        LoggingLevelFor(OnlineManagerSettings::Instance().EnableFirebaseManagerDebugLogging);
    hosted::CrashLog::SetCollectionEnabled(true);
    // Has to come after `IsInitialized` is set, because `CrashlyticsSetUserId` drops the id while
    // `IsReady` is false. Without a stored id the log gets "not-registered".
    CrashlyticsSetUserId(Prefs::GetString("Last-UID", "not-registered"));
    DebugLogger.Log("[FirebaseManager]::Init()");
}

// `IsInitialized` stays true, so a late `Init` returns early and does not fill the pointers again.
void FirebaseManager::OnApplicationQuit() {
    FirebaseDynamicLinksClient::RemoveListener();
    FirebaseAppDI = nullptr;
    FirebaseStorageDI = nullptr;
    FirebaseAuthDI = nullptr;
    FirebaseDatabaseDI = nullptr;
    FirebaseConfigDI = nullptr;
}

}  // namespace Pelvar
