#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "records/Bans.h"

namespace Pelvar {

enum class ErrorCode { FailedToGetUserToken, ServerError };

constexpr std::string_view ToString(ErrorCode code) {
    return code == ErrorCode::ServerError ? "ServerError" : "FailedToGetUserToken";
}

/// Asks the server for bans. A reply that is no ban record is a failure. Nothing is called back after a scene
/// load.
struct BanningManager {
    using PlayerBansChecked = std::function<void(const CheckPlayerBanStatus&)>;
    using Failed = std::function<void(ErrorCode)>;

    static void CheckPlayerBansStatus(const std::string& playerId, PlayerBansChecked onComplete,
                                      Failed onFailed);
    static void CheckDeviceBans(PlayerBansChecked onComplete, Failed onFailed);
};

}  // namespace Pelvar
