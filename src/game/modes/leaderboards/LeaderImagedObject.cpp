#include "game/modes/leaderboards/LeaderImagedObject.h"

#include "base/Utf8.h"
#include "game/foundation/Extensions.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(LeaderImagedObject);

void LeaderImagedObject::Set(const LeaderBoardEntry& entry, bool isLocalPlayer) {
    UserId = entry.UserId;
    Name->SetUnshapedText(base::ToUpper(isLocalPlayer ? Translation::GetRaw("You") : entry.DisplayName));
    _score->SetText(entry.Score > 0 ? Extensions::ToKFormat(entry.Score) : "");
    PlayerPicture->SetPlayerPicture(entry.AvatarUrl, entry.UserId, entry.IsVIP());
    _group->SetAlpha(1);
}

void LeaderImagedObject::Clear() {
    constexpr float VacantAlpha = 0.4f;
    UserId.clear();
    Name->SetText("");
    _score->SetText("");
    PlayerPicture->SetDefault();
    _group->SetAlpha(VacantAlpha);
}

}  // namespace Pelvar
