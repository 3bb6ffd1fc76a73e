#pragma once

#include <memory>
#include <vector>

#include "records/PlayerBasicInfo.h"
#include "records/UserInfo.h"

namespace Pelvar {

inline PlayerBasicInfo BasicInfoOf(const UserInfo& bot) {
    return {bot.UserId, bot.DisplayName, bot.AvatarUrl, bot.VIPUntil};
}

/// The bot with a built-in face that is not the local player's, the same for the same bot on this device. A
/// bot whose profile has not come has one too.
PlayerBasicInfo WithOwnFace(PlayerBasicInfo bot);

/// Some different bots, drawn from those not seated yet. Their profiles are fetched from the start, to be
/// there when needed; a bot whose profile has not come plays under a plain name.
class BotRoster {
public:
    explicit BotRoster(int count);

    const UserInfo& operator[](int index) const { return _bots->at(index); }

private:
    std::shared_ptr<std::vector<UserInfo>> _bots = std::make_shared<std::vector<UserInfo>>();
};

}  // namespace Pelvar
