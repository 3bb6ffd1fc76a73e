/*
 * Holds the logging switches of the backend's clients and turns a switch into a logger level. A
 * client reads its flag from the shared `Instance` and passes it to `LoggingLevelFor`, as
 * `FirebaseManager::Init` does.
 */
#pragma once

#include "base/Json.h"
#include "game/foundation/HvDebugLogger.h"

namespace Pelvar {

/// Which of the hosted backend's clients log more than their errors.
struct OnlineManagerSettings {
    bool EnableFirebaseManagerDebugLogging = false;
    bool EnableAuthDebugLogging = false;
    bool EnableDatabaseDebugLogging = false;
    bool EnableStorageDebugLogging = false;
    bool EnableStorageCacheDebugLogging = false;
    bool EnableCloudMessagingDebugLogging = false;

    static const OnlineManagerSettings& Instance();

    JSON_FIELDS(EnableFirebaseManagerDebugLogging, EnableAuthDebugLogging, EnableDatabaseDebugLogging,
                EnableStorageDebugLogging, EnableStorageCacheDebugLogging, EnableCloudMessagingDebugLogging)
};

// True gives `Informational`, false `ErrorsOnly`, so errors are logged either way.
inline DebugLoggingLevel LoggingLevelFor(bool debugLogging) {
    return debugLogging ? DebugLoggingLevel::Informational : DebugLoggingLevel::ErrorsOnly;
}

}  // namespace Pelvar
