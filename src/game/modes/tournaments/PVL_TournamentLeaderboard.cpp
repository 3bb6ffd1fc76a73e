/*
 * Fills one standings row from a player's entry: texts, picture, tap action and colours, with the
 * accent chosen by place and by whether the row is the local player's.
 */
#include "game/modes/tournaments/PVL_TournamentLeaderboard.h"

#include "engine/text/Shaper.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/HexColor.h"
#include "game/modes/tournaments/TournamentColors.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_TournamentLeaderboard);

void PVL_TournamentLeaderboard::Set(const std::string& userId, const std::string& avatar,
                                    const std::string& displayName, int position, bool isVip, int score,
                                    const TournamentMetadata::TournamentColors& colors) {
    const bool isLocal = userId == PelvarPlayer::UserId();
    isLocal ? PlayerName->SetText(Translation::Get("You")) : PlayerName->SetUnshapedText(displayName);
    PlayerPicture->SetPlayerPicture(avatar, userId, isVip);
    PlayerPosition->SetText(std::to_string(position + 1));
    PlayerScore->SetText(std::to_string(score));

    RowButton->SetInteractable(!isLocal);
    // The id is copied into the handler, which runs long after the caller's string may be gone.
    RowButton->OnClick.Replace(*this, [userId] {
        if (auto* card = PVL_MiniProfile::Current()) card->Show(userId);
    });
    Holder->SetLocalScale(position == 0 ? 1.05f : 1.0f);

    // The local player's colour wins over the place. For others, position 0 takes the first
    // colour, 1 and 2 the second, and 3 onwards the generic one.
    const std::string& accent = isLocal         ? colors.LeaderboardLocal
                                : position == 0 ? colors.LeaderboardFirst
                                : position <= 2 ? colors.LeaderboardSecondAndThird
                                                : colors.LeaderboardGeneric;
    if (const auto color = HexColor::HexToColor(accent)) {
        PlayerPosition->SetColor(*color);
        Light->SetColor(*color);
        Glow->SetColor({color->r, color->g, color->b, 0.3f});
    }
    // Position 2, shown as 3, still glows; position 3 does so only for the local player.
    Glow->SetActive(isLocal || position <= 2);
    TournamentColors::Paint(Background.Get(), colors.LeaderboardBackground);
}

}  // namespace Pelvar
