/*
 * Asks the server whether a player or a device is banned and hands the answer to one of two
 * callbacks. Both questions go through the same request and differ only in address, field and id.
 * A reply is passed on only after it has been recognised as a ban record.
 */
#include "game/account/bans/BanningManager.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "game/backend/functions/SocialSystemSettings.h"
#include "game/backend/http/HttpRequests.h"
#include "game/foundation/HvDebugLogger.h"
#include "protocol/functions/Account.h"

namespace Pelvar {
namespace {

// At least one of the two flags must be present as a boolean. {"IsAnyActive": false} is accepted,
// while {"error": "x"} gives nothing, so an error reply is not taken for a player without bans.
std::optional<CheckPlayerBanStatus> ReadStatus(const std::string& body) {
    const auto reply = base::JsonValue::Parse(body);
    const auto hasFlag = [&](std::string_view key) {
        return base::json::AsBool(base::json::Member(*reply, key)).has_value();
    };
    // The reply is tested first because hasFlag reads through it.
    if (!reply || !(hasFlag("IsAnyActive") || hasFlag("IsPermanent"))) return std::nullopt;
    return base::FromJsonValue<CheckPlayerBanStatus>(**reply);
}

void Check(HvDebugLogger logger, const std::string& url, const char* field, const std::string& id,
           BanningManager::PlayerBansChecked onComplete, BanningManager::Failed onFailed) {
    logger.Log(fmt::format(" Checking player bans...  playerId => {}.", id));
    // Serves failed requests and unrecognised replies alike, so the caller sees ServerError for
    // both.
    const auto fail = [=](const std::string& error) {
        logger.LogError(fmt::format(" Failed to check player bans. Error: {}.", error));
        Call(onFailed, ErrorCode::ServerError);
    };
    const auto answer = [=](const std::string& body, int) {
        const auto status = ReadStatus(body);
        if (!status) return fail("The reply is not a ban record");
        logger.Log(" Request completed successfully. result=: " + base::ToJson(*status));
        Call(onComplete, *status);
    };
    HttpPostRequest(url).AddParameter(field, id).Then(answer).Catch(fail).Send();
}

}  // namespace

void BanningManager::CheckPlayerBansStatus(const std::string& playerId, PlayerBansChecked onComplete,
                                           Failed onFailed) {
    Check(HvDebugLogger("[CheckPlayerBansStatus]:"), SocialSystemSettings::CheckPlayerBansUrl(),
          protocol::functions::CheckPlayerBan::UserId, playerId, std::move(onComplete), std::move(onFailed));
}

void BanningManager::CheckDeviceBans(PlayerBansChecked onComplete, Failed onFailed) {
    Check(HvDebugLogger("[CheckDeviceId]:"), SocialSystemSettings::CheckDeviceBansUrl(),
          protocol::functions::CheckDeviceBan::DeviceId, Device::UniqueId(), std::move(onComplete),
          std::move(onFailed));
}

}  // namespace Pelvar
