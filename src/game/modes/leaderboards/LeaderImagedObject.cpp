/*
 * Fills a podium card with a player, or dims and empties it for a vacant place. Set and Clear can
 * follow each other in any order on the same card, as each sets the texts, picture, opacity and
 * button anew.
 */
#include "game/modes/leaderboards/LeaderImagedObject.h"

#include "base/Utf8.h"
#include "game/foundation/Extensions.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(LeaderImagedObject);

void LeaderImagedObject::Set(const LeaderBoardEntry& entry, bool isLocalPlayer) {
    UserId = entry.UserId;
    Name->SetUnshapedText(base::ToUpper(isLocalPlayer ? Translation::GetRaw("You") : entry.DisplayName));
    // A score of 0 or less is left blank.
    _score->SetText(entry.Score > 0 ? Extensions::ToKFormat(entry.Score) : "");
    PlayerPicture->SetPlayerPicture(entry.AvatarUrl, entry.UserId, entry.IsVIP());
    _group->SetAlpha(1);
    // Removed before the Add below, or a card that is set twice would answer one tap twice.
    _button->OnClick.Remove(*this);
    _button->SetInteractable(!isLocalPlayer);
    if (isLocalPlayer) return;
    _button->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // UserId is read at the tap, so the profile opened is that of the player now on the card.
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(UserId, false);
    });
}

void LeaderImagedObject::Clear() {
    constexpr float VacantAlpha = 0.4f;
    UserId.clear();
    _button->OnClick.Remove(*this);
    _button->SetInteractable(false);
    Name->SetText("");
    _score->SetText("");
    PlayerPicture->SetDefault();
    _group->SetAlpha(VacantAlpha);
}

}  // namespace Pelvar
