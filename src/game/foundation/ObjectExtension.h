#pragma once

#include <optional>
#include <string_view>

#include "base/Json.h"

/// A record's stored fields, by name.
namespace Pelvar::ObjectExtension {

/// Nothing if there is no such field, or it is not a `T`.
template <class T>
std::optional<T> GetPropValue(const auto& record, std::string_view name) {
    return base::FromJsonValue<T>(base::json::Member(base::ToJsonValue(record), name));
}

/// Does nothing if there is no such field.
void SetPropValue(auto& record, std::string_view name, const auto& value) {
    base::ReadJson(*base::JsonValue().Set(name, value), record);
}

}  // namespace Pelvar::ObjectExtension
