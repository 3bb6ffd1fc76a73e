#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"
#include "protocol/Query.h"

/// The payloads of `Channel::Database`.
namespace protocol {

enum class DatabaseOperation {
    Get,
    Listen,
    StopListening,
    Set,
    CompareAndSet,
    SetOnDisconnect,
    CancelOnDisconnect
};

struct DatabaseRequest {
    DatabaseOperation Operation = DatabaseOperation::Get;
    std::string Path;
    base::JsonValue Value;
    std::optional<double> Priority;
    /// What a compare-and-set must find.
    base::JsonValue Expected;
    Query Selection;
    /// The client's own number for a listener.
    std::int64_t Listener = 0;

    JSON_FIELDS(Operation, Path, Value, Priority, Expected, Selection, Listener)
};

/// The answer to a request, or news for a listener.
struct DatabaseReply {
    std::string Error;
    base::JsonValue Value;
    /// A compare-and-set found something else, which `Value` holds.
    bool Conflict = false;
    std::int64_t Listener = 0;

    JSON_FIELDS(Error, Value, Conflict, Listener)
};

}  // namespace protocol
