#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "hosted/database/Database.h"

namespace Pelvar {

/// The game's way to the realtime database. Every operation checks the sign-in, the location and the
/// connection, and reports one outcome in a later frame. A missing node is a success. Guard the callbacks.
class FirebaseDatabaseClient {
public:
    /// `Once`, or the owner (`*this`, `Lifetime::Forever()`) that hears of every change while it lives.
    using Subscriber = std::optional<Lifetime>;
    static constexpr std::nullopt_t Once = std::nullopt;

    /// Null for a missing node.
    template <class T>
    using RequestJsonResult = std::function<void(std::shared_ptr<T>)>;
    using CheckIfReferenceExistsResult = std::function<void(bool exists, const std::string& rawJsonValue)>;
    template <class T>
    using GetValueResult = std::function<void(T)>;
    template <class T>
    using GetArrayResult = std::function<void(std::vector<T>)>;

    /// The stored form of a list.
    template <class T>
    struct ArrayContainer {
        std::vector<T> Value;

        JSON_FIELDS(Value)
    };

    static FirebaseDatabaseClient& Instance();
    void Init();
    /// Ends the subscriptions that read as the signed-in player, whose sign-out would leave the server
    /// refusing them as failures of their owners.
    static void StopPlayersSubscriptions();

    // Reads. The raw JSON of a missing node is the empty text.

    static void GetRawDataFromLocation(const std::string& location, StringCallback onRawDataLoaded,
                                       VoidCallback onFailed = {}, Subscriber subscribeToValueChanges = Once,
                                       bool mustBeAuthenticated = true);

    template <class T>
    static void GetDataFromLocation(const std::string& location, RequestJsonResult<T> onDataLoaded,
                                    VoidCallback onFailed = {}, Subscriber subscribeToValueChanges = Once,
                                    bool mustBeAuthenticated = true) {
        ReadAs<std::shared_ptr<T>>({"GetDataFromLocation", location, onFailed, mustBeAuthenticated},
                                   subscribeToValueChanges, onDataLoaded);
    }

    static void CheckIfReferenceExists(const std::string& location, CheckIfReferenceExistsResult onSuccess,
                                       VoidCallback onFailed = {}, bool mustBeAuthenticated = true);

    /// An `int` is also made from a fraction, a boolean or a text of digits. A missing node is 0 or the empty
    /// text; for other types it is a failure, unless `T` is an optional or a shared_ptr.
    template <class T>
    static void GetValue(const std::string& location, GetValueResult<T> onSuccess, VoidCallback onFailed = {},
                         bool mustBeAuthenticated = true) {
        ReadAs<T>({"GetValue", location, onFailed, mustBeAuthenticated}, Once, onSuccess);
    }

    // Writes

    static void SetRawJsonDataToLocation(const std::string& location, const std::string& jsonObject,
                                         VoidCallback onSuccess = {}, VoidCallback onFailed = {},
                                         bool mustBeAuthenticated = true);

    /// Takes a record, or a pointer to one; a null pointer is refused.
    template <class T>
        requires(!std::convertible_to<const T&, std::string>)
    static void SetRawJsonDataToLocation(const std::string& location, const T& rawObject,
                                         VoidCallback onSuccess = {}, VoidCallback onFailed = {},
                                         bool mustBeAuthenticated = true) {
        WriteRecord({"SetRawJsonDataToLocation(object)", location, onFailed, mustBeAuthenticated},
                    base::ToJsonValue(rawObject), onSuccess);
    }

    /// `nullptr` removes the node.
    template <class T>
    static void SetValue(const std::string& location, const T& value, VoidCallback onSuccess = {},
                         VoidCallback onFailed = {}, bool mustBeAuthenticated = true) {
        Write({"SetValue", location, onFailed, mustBeAuthenticated}, base::ToJsonValue(value), {}, onSuccess);
    }

    template <class T>
    static void SetValueWithPriority(const std::string& location, const T& value, int priority,
                                     VoidCallback onSuccess = {}, VoidCallback onFailed = {},
                                     bool mustBeAuthenticated = true) {
        Write({"SetValueWithPriority", location, onFailed, mustBeAuthenticated}, base::ToJsonValue(value),
              priority, onSuccess);
    }

    static void RemoveDataFromLocation(const std::string& location, VoidCallback onSuccess = {},
                                       VoidCallback onFailed = {}, bool mustBeAuthenticated = true);

    // Short lists. Appending and removing keep what other devices change meanwhile.

    template <class T>
    static void GetArrayFromLocation(const std::string& location, GetArrayResult<T> onSuccess,
                                     VoidCallback onFailed = {}, Subscriber subscribeToValueChanges = Once,
                                     bool mustBeAuthenticated = true) {
        using Stored = std::optional<ArrayContainer<T>>;
        ReadAs<Stored>({"GetArrayFromLocation", location, onFailed, mustBeAuthenticated},
                       subscribeToValueChanges,
                       [onSuccess](Stored list) { Call(onSuccess, list ? list->Value : std::vector<T>()); });
    }

    /// Always needs a signed-in player.
    template <class T>
    static void SetArrayValue(const std::string& location, const std::vector<T>& value,
                              VoidCallback onSuccess = {}, VoidCallback onFailed = {}) {
        Write({"SetArrayValue", location, onFailed}, base::ToJsonValue(ArrayContainer<T>{value}), {},
              onSuccess);
    }

    /// Succeeds with the new element's index.
    template <class T>
    static void PushToArray(const std::string& location, const T& value, IntegerCallback onSuccess = {},
                            VoidCallback onFailed = {}) {
        Append({"PushToArray", location, onFailed}, base::ToJsonValue(value), onSuccess);
    }

    /// Removes the first match; finding none is a success too. `match` runs later, so capture by value.
    template <class T>
    static void RemoveArrayElement(const std::string& location, std::function<bool(const T&)> match,
                                   VoidCallback onSuccess = {}, VoidCallback onFailed = {}) {
        const auto matches = [match](const base::JsonValue& stored) {
            const auto element = base::FromJsonValue<T>(*stored);
            return element && match(*element);
        };
        RemoveFirst({"RemoveArrayElement", location, onFailed}, matches, onSuccess);
    }

private:
    struct Operation {
        std::string_view Name;
        std::string Location;
        VoidCallback OnFailed;
        bool MustBeAuthenticated = true;

        void Log(std::string_view text) const;
        /// Logs the error and queues `OnFailed`.
        void Fail(std::string_view error) const;
        /// Logs how the server answered, and fails the operation if that was with an error.
        bool Completed(const std::string& error) const;
    };
    /// Returns false if the node's value is not what the caller asked for.
    using Reader = std::function<bool(const hosted::Snapshot&)>;
    using ElementTest = std::function<bool(const base::JsonValue&)>;
    /// Returns whether it changed the list. Runs again whenever another device got in between.
    using ListEdit = std::function<bool(std::vector<base::JsonValue>&)>;

    template <class T>
    static void ReadAs(const Operation& operation, const Subscriber& subscriber,
                       std::function<void(T)> onRead) {
        Read(operation, subscriber, [onRead](const hosted::Snapshot& node) {
            std::optional<T> value;
            if constexpr (std::same_as<T, int>) {
                value = ToInteger(node.Value);
            } else if constexpr (std::same_as<T, std::string>) {
                value = node.Exists() ? node.As<T>() : T();
            } else {
                value = node.As<T>();
            }
            if (value) Call(onRead, std::move(*value));
            return value.has_value();
        });
    }

    static std::optional<int> ToInteger(const base::JsonValue& value);
    static void Begin(const Operation& operation, Action whenOnline);
    static void Read(const Operation& operation, const Subscriber& subscriber, Reader reader);
    static void Write(const Operation& operation, base::JsonValue value, std::optional<int> priority,
                      VoidCallback onSuccess);
    static void WriteRecord(const Operation& operation, base::JsonValue record, VoidCallback onSuccess);
    static void EditList(const Operation& operation, ListEdit edit, VoidCallback onSuccess);
    static void Append(const Operation& operation, base::JsonValue element, IntegerCallback onSuccess);
    static void RemoveFirst(const Operation& operation, ElementTest match, VoidCallback onSuccess);

    struct PlayersSubscription {
        Lifetime Owner;
        hosted::Database::ListenerId Listener;
    };

    bool _isInitialized = false;
    std::vector<PlayersSubscription> _playersSubscriptions;
};

}  // namespace Pelvar
