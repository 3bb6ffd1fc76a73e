#pragma once

#include <string>
#include <string_view>

#include "base/Files.h"
#include "base/Json.h"
#include "engine/core/Log.h"

namespace Pelvar {

/// The record in `assets/settings/<name>.json`. If that can't be read, logs `error` and gives a new record.
template <class T>
T LoadSettingsAsset(const std::string& name, std::string_view error) {
    const auto settings =
        base::FromJson<T>(base::ReadFile(base::AssetPath("settings/" + name + ".json")).value_or(""));
    if (!settings) engine::Log::Error(error);
    return settings.value_or(T());
}

}  // namespace Pelvar
