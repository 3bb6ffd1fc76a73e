/*
 * Reads, watches, writes and edits nodes of the hosted database by location. A request travels as
 * an Operation, which holds its name, location, failure callback and whether a player must be
 * signed in, and Begin checks it and the connection before the actual work starts. Read serves
 * both single loads and subscriptions, Write replaces or removes a node, and EditList changes a
 * stored list through Update. Answers can come after the caller has returned, so the closures hold
 * copies of what they need. Listeners that depend on the signed-in player are remembered in the
 * instance for StopPlayersSubscriptions.
 */
#include "game/services/database/FirebaseDatabaseClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Format.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/services/manager/Later.h"
#include "game/services/manager/OnlineManagerSettings.h"

namespace Pelvar {

namespace {

// Logs errors only until Init sets the level from the settings.
HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FirebaseDatabaseClient]:"};

hosted::Database& Database() {
    return hosted::Backend::Instance().Database;
}

}  // namespace

void FirebaseDatabaseClient::Operation::Log(std::string_view text) const {
    DebugLogger.Log(fmt::format(":{} : {}", Name, text));
}

// Ends the operation: OnFailed is handed to CallLater, so a caller must return after this and not
// report the failure again.
void FirebaseDatabaseClient::Operation::Fail(std::string_view error) const {
    DebugLogger.LogError(fmt::format(":{} : {}", Name, error));
    CallLater(OnFailed);
}

// An empty error means success. With an error, Fail has already been called when this returns
// false, so callers just stop.
bool FirebaseDatabaseClient::Operation::Completed(const std::string& error) const {
    if (error.empty()) {
        Log(fmt::format("Request completed, location: {}.", Location));
    } else {
        Fail(fmt::format("Request is faulted, location: {}, {}.", Location, error));
    }
    return error.empty();
}

FirebaseDatabaseClient& FirebaseDatabaseClient::Instance() {
    static FirebaseDatabaseClient instance;
    return instance;
}

void FirebaseDatabaseClient::Init() {
    // Stands before the early return, so a repeated Init still picks up a changed log setting.
    DebugLogger.LoggingLevel = LoggingLevelFor(OnlineManagerSettings::Instance().EnableDatabaseDebugLogging);
    DebugLogger.Log(":Init().");
    if (_isInitialized) return;
    if (!FirebaseManager::IsReady()) {
        DebugLogger.Log(":Init() : FirebaseManager was not initialized... calling FirebaseManager.Init().");
        FirebaseManager::ForceInit();
    }
    _isInitialized = true;
}

// The gate for all requests. Checks run from local to remote: initialization, sign-in, location,
// then the connection. The first that fails ends the request, and whenOnline runs only if all
// pass.
void FirebaseDatabaseClient::Begin(const Operation& operation, Action whenOnline) {
    if (!Instance()._isInitialized) {
        operation.Log("Database client is not initialized.. Calling Init().");
        Instance().Init();
    }
    if (operation.MustBeAuthenticated && !FirebaseManager::IsAuthenticated()) {
        // Uses Log and not Fail, so a signed-out player is not logged as an error, though OnFailed
        // is still called.
        operation.Log("User is not authenticated.");
        return CallLater(operation.OnFailed);
    }
    if (operation.Location.empty()) return operation.Fail("Location must not be null or empty.");

    operation.Log("Checking for internet connection...");
    // Captures copies, because the answer may come seconds later, when the caller's Operation is
    // gone.
    ConnectivityTest::CheckInternetConnection([operation, whenOnline](bool online) {
        online ? whenOnline() : operation.Fail("No internet connection available, Invoking onFailed...");
    });
}

// Reads

void FirebaseDatabaseClient::Read(const Operation& operation, const Subscriber& subscriber, Reader reader) {
    // Shared by single loads and subscriptions. The reader also gets nodes that do not exist and
    // must decide what they mean; when it returns false, the operation fails.
    const auto deliver = [operation, reader](const hosted::Snapshot& node) {
        operation.Log((node.Exists() ? "Data loaded successfully from: " : "No data found at location: ") +
                      operation.Location);
        if (!reader(node)) operation.Fail("Failed to deserialize object, location: " + operation.Location);
    };
    if (!subscriber) {
        return Begin(operation, [operation, deliver] {
            Database().Get(operation.Location, [operation, deliver](const auto& result) {
                if (operation.Completed(result.Error)) deliver(result.Value);
            });
        });
    }
    // The subscriber's owner is passed to Listen, and the handler runs again for later changes, so
    // the callbacks of one request can be called many times.
    Begin(operation, [operation, deliver, owner = *subscriber] {
        const auto listener =
            Database().Listen(owner, operation.Location, [operation, deliver](const auto& result) {
                if (result) {
                    operation.Log("Received a data change at path: " + operation.Location);
                    return deliver(result.Value);
                }
                operation.Log(fmt::format("Encountered a Database error. Error message= {}, location: {}.",
                                          result.Error, operation.Location));
                // Called directly here, without the delay that Fail adds.
                Call(operation.OnFailed);
            });
        // Listeners that need no signed-in player are left out of the list, so
        // StopPlayersSubscriptions does not end them.
        if (!operation.MustBeAuthenticated) return;
        auto& subscriptions = Instance()._playersSubscriptions;
        // Entries whose owner is gone are dropped before a new one is added, which keeps the list
        // from growing with dead subscriptions.
        std::erase_if(subscriptions,
                      [](const PlayersSubscription& subscription) { return !subscription.Owner; });
        subscriptions.push_back({owner, listener});
    });
}

void FirebaseDatabaseClient::StopPlayersSubscriptions() {
    // The exchange empties the stored list before the loop starts, so a second call finds nothing
    // to stop.
    for (const auto& subscription : std::exchange(Instance()._playersSubscriptions, {}))
        Database().StopListening(subscription.Listener);
}

void FirebaseDatabaseClient::GetRawDataFromLocation(const std::string& location,
                                                    StringCallback onRawDataLoaded, VoidCallback onFailed,
                                                    Subscriber subscribeToValueChanges,
                                                    bool mustBeAuthenticated) {
    // The reader accepts whatever it gets, so a missing node is delivered as its raw JSON and does
    // not count as a failure.
    Read({"GetRawDataFromLocation", location, onFailed, mustBeAuthenticated}, subscribeToValueChanges,
         [onRawDataLoaded](const hosted::Snapshot& node) {
             Call(onRawDataLoaded, node.RawJson());
             return true;
         });
}

void FirebaseDatabaseClient::CheckIfReferenceExists(const std::string& location,
                                                    CheckIfReferenceExistsResult onSuccess,
                                                    VoidCallback onFailed, bool mustBeAuthenticated) {
    // A missing node is a successful answer here: onSuccess gets false with the node's raw JSON.
    Read({"CheckIfReferenceExists", location, onFailed, mustBeAuthenticated}, Once,
         [onSuccess](const hosted::Snapshot& node) {
             Call(onSuccess, node.Exists(), node.RawJson());
             return true;
         });
}

// Turns loosely typed stored values into an int: null gives 0, true gives 1, text goes through
// ParseLooseInt, and numbers are rounded, so 2.5 gives 2 and 3.5 gives 4. The result is empty for
// other kinds of value.
std::optional<int> FirebaseDatabaseClient::ToInteger(const base::JsonValue& value) {
    if (value.IsNull()) return 0;
    if (const auto flag = base::json::AsBool(value)) return *flag ? 1 : 0;
    if (const auto text = base::json::AsString(value)) return base::ParseLooseInt(*text);
    const auto number = base::json::AsDouble(value);
    if (!number) return std::nullopt;
    const double whole = std::nearbyint(*number);  // Halves go to the even neighbour.
    // Tested before the cast, since converting a double outside the range of int is undefined.
    // 2147483647.4 rounds down and passes, while 3000000000 gives an empty result.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

// Writes

void FirebaseDatabaseClient::Write(const Operation& operation, base::JsonValue value,
                                   std::optional<int> priority, VoidCallback onSuccess) {
    // Copies everything, as the write starts only once the connection check has answered.
    Begin(operation, [=] {
        const auto onDone = [operation, onSuccess](const auto& result) {
            if (operation.Completed(result.Error)) Call(onSuccess);
        };
        // Without a priority the plain Set is used, so an absent priority is not the same as
        // priority 0.
        priority ? Database().SetWithPriority(operation.Location, value, *priority, onDone)
                 : Database().Set(operation.Location, value, onDone);
    });
}

void FirebaseDatabaseClient::WriteRecord(const Operation& operation, base::JsonValue record,
                                         VoidCallback onSuccess) {
    // Null is refused here because writing null is how a node is removed; a caller with an empty
    // record would otherwise delete the stored one.
    if (record.IsNull()) return operation.Fail("rawObject is null !!");
    Write(operation, std::move(record), {}, std::move(onSuccess));
}

void FirebaseDatabaseClient::SetRawJsonDataToLocation(const std::string& location,
                                                      const std::string& jsonObject, VoidCallback onSuccess,
                                                      VoidCallback onFailed, bool mustBeAuthenticated) {
    const Operation operation{"SetRawJsonDataToLocation", location, onFailed, mustBeAuthenticated};
    if (location.empty() || jsonObject.empty()) {
        return operation.Fail("Location and Json value must not be null or empty.");
    }
    // Parsed before Write, so text that is not JSON fails without a connection check or a request.
    auto value = base::JsonValue::Parse(jsonObject);
    if (!value) return operation.Fail("The value is not JSON, location: " + location);
    Write(operation, std::move(*value), {}, std::move(onSuccess));
}

void FirebaseDatabaseClient::RemoveDataFromLocation(const std::string& location, VoidCallback onSuccess,
                                                    VoidCallback onFailed, bool mustBeAuthenticated) {
    // Removal is a write of an empty value. It calls Write directly, since WriteRecord would
    // refuse null.
    Write({"RemoveDataFromLocation", location, onFailed, mustBeAuthenticated}, {}, {}, std::move(onSuccess));
}

// Lists

void FirebaseDatabaseClient::EditList(const Operation& operation, ListEdit edit, VoidCallback onSuccess) {
    using List = ArrayContainer<base::JsonValue>;
    // Shared by the two closures below: change records whether the node could be read as a list,
    // and the completion handler uses that to tell an unreadable node from an edit that chose to
    // change nothing.
    const auto readable = std::make_shared<bool>(true);
    const auto change = [edit, readable](const hosted::Snapshot& current) -> std::optional<base::JsonValue> {
        // A missing node counts as an empty list, so appending to it creates the list. The flag is
        // set anew on each run, so the latest run counts if Update repeats the change.
        auto list = current.Exists() ? current.As<List>() : List();
        *readable = list.has_value();
        // An empty result means there is nothing to write. If the list was readable and the edit
        // merely declined, the operation still ends in onSuccess unless Update reports an error.
        if (!list || !edit(list->Value)) return std::nullopt;
        return base::ToJsonValue(*list);
    };
    Begin(operation, [=] {
        Database().Update(operation.Location, change, [operation, readable, onSuccess](const auto& result) {
            if (!operation.Completed(result.Error)) return;
            *readable ? Call(onSuccess) : operation.Fail("No list is stored at " + operation.Location);
        });
    });
}

void FirebaseDatabaseClient::Append(const Operation& operation, base::JsonValue element,
                                    IntegerCallback onSuccess) {
    if (element.IsNull()) return operation.Fail("Can not push 'null' to array.");
    // Lives on the heap because the edit writes it and the success callback reads it later. It is
    // the new element's position: with three elements stored, onSuccess gets 3.
    const auto index = std::make_shared<int>();
    const auto append = [element, index](std::vector<base::JsonValue>& list) {
        *index = static_cast<int>(list.size());
        list.push_back(element);
        return true;
    };
    EditList(operation, append, [onSuccess, index] { Call(onSuccess, *index); });
}

// Removes the first match and leaves later duplicates. When nothing matches, the edit returns
// false, so the list is not written back, and onSuccess is still called if Update reports no
// error.
void FirebaseDatabaseClient::RemoveFirst(const Operation& operation, ElementTest match,
                                         VoidCallback onSuccess) {
    const auto remove = [operation, match](std::vector<base::JsonValue>& list) {
        const auto element = std::ranges::find_if(list, match);
        const bool found = element != list.end();
        if (found) list.erase(element);
        operation.Log(found ? "Removed item successfully." : "Couldn't find item.");
        return found;
    };
    EditList(operation, remove, std::move(onSuccess));
}

}  // namespace Pelvar
