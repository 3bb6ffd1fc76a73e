#pragma once

#include <memory>
#include <string_view>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Instancer.h"
#include "hosted/Backend.h"

namespace Pelvar {

class FirebaseAuthClient;
class FirebaseDatabaseClient;

/// Starts the game's clients of the hosted backend, once, and hands out the backend's components.
class FirebaseManager : public InstancerPersistant<FirebaseManager> {
public:
    // Null until `Init`, and again once the program quits.
    hosted::Backend* FirebaseAppDI = nullptr;
    hosted::Storage* FirebaseStorageDI = nullptr;
    hosted::Auth* FirebaseAuthDI = nullptr;
    hosted::Database* FirebaseDatabaseDI = nullptr;
    hosted::RemoteConfig* FirebaseConfigDI = nullptr;
    bool IsInitialized = false;

    /// Whether there is a manager and it is initialised.
    static bool IsReady();
    /// For a client that is used before start-up has got this far.
    static void ForceInit();

    static FirebaseAuthClient& AuthClient();
    static FirebaseDatabaseClient& DatabaseClient();
    /// Null while nobody is signed in.
    static std::shared_ptr<const hosted::User> CurrentUser();
    static bool IsAuthenticated();

    // Both are dropped before `Init`.
    static void CrashlyticsSetUserId(std::string_view identifier);
    static void CrashlyticsSetCustomKey(std::string_view key, std::string_view value);

    void CheckDependencies();
    void Init();

    void Awake() override;
    void OnApplicationQuit() override;
};

}  // namespace Pelvar
