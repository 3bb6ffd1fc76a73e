/*
 * Supplies the bots that stand in for missing players. A roster draws its ids at once under a
 * plain name and lets the profiles overwrite the entries as they arrive, so a reader gets whatever
 * is there at that moment.
 */
#include "game/online/hub/BotRoster.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/GameStatics.h"
#include "game/online/hub/PhotonManager.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "records/AvatarDescriptor.h"

namespace Pelvar {
namespace {

bool IsSeated(const std::string& userId) {
    return std::ranges::any_of(
        PhotonManager::Instance()->BufferedPlayers,
        [&](const PVL_BufferedPlayer& seat) { return seat.IsBot() && seat.BotInfo.UserId == userId; });
}

}  // namespace

PlayerBasicInfo WithOwnFace(PlayerBasicInfo bot) {
    const auto popUps = GenericPopUpUi::Instance();
    const int count = popUps ? static_cast<int>(popUps->DefaultAvatarPicker->DefaultAvatars.size()) : 0;
    std::uint32_t seed = 0;
    // The same id gives the same seed, and unsigned overflow simply wraps: "ab" gives 97 * 31 + 98
    // = 3105.
    for (const unsigned char letter : bot.UserId) seed = seed * 31 + letter;
    bot.AvatarUrl =
        AvatarDescriptor::ForBot(bot.AvatarUrl, PelvarPlayer::LocalMiniProfile().AvatarUrl, count, seed);
    return bot;
}

BotRoster::BotRoster(int count) {
    // Taken ids are drawn again, so there must be at least `count` bots that have no seat.
    while (std::ssize(*_bots) < count) {
        const std::string userId = fmt::format("bot{:03}", Random::Range(0, GameStatics::OnlineBotsCount));
        if (IsSeated(userId) || std::ranges::count(*_bots, userId, &UserInfo::UserId) > 0) continue;

        const std::size_t place = _bots->size();
        _bots->push_back({.UserId = userId, .DisplayName = "CPU"});
        // The callback shares ownership of the list, so a late answer may outlive the roster. It
        // keeps an index because push_back can move the entries.
        PelvarCloudMethods::GetPlayerUserInfo(userId, [bots = _bots, place](const auto& profile) {
            if (profile) (*bots)[place] = *profile;
        });
    }
}

}  // namespace Pelvar
