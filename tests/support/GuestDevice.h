#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "hosted/Backend.h"

namespace test {

/// A game's connection to one server, signed in as the guest whose device folder it is, or as a new one.
struct GuestDevice {
    GuestDevice(const std::string& url, const std::filesystem::path& folder)
        : Device({.ServerUrl = url, .StateFolder = folder}) {
        if (!Device.Auth.CurrentUser()) Device.Auth.SignInAnonymously({});
        engine::PendingWork::WaitUntilIdle(std::chrono::seconds(30));
        engine::Dispatcher::Drain();
        Id = Device.Auth.CurrentUser()->UserId;
    }

    hosted::Backend Device;
    std::string Id;
};

}  // namespace test
