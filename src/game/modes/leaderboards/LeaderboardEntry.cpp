/*
 * Fills a reusable list row either from a ranked board entry or from a dated claim. Both forms of
 * SetEntry call ShowPlayer first, because it stores the UserId on which BindProfile and the late
 * avatar reply rely. Widgets are tested before use, so a row layout may leave some of them out.
 */
#include "game/modes/leaderboards/LeaderboardEntry.h"

#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

std::vector<std::string> WeeksAgo(JDateTime date) {
    // Whole spans of seven days are counted, not calendar weeks: 6 days ago gives 0 and
    // "This-Week", 7 days give 1 and "Last-Week", and 15 days give 2 and "Weeks-Ago".
    const std::int64_t weeks = (JDateTime::Now() - date).Milliseconds / (7 * MillisecondsPerDay);
    return Translation::InEveryLanguage(weeks == 0   ? "This-Week"
                                        : weeks == 1 ? "Last-Week"
                                                     : "Weeks-Ago",
                                        weeks);
}

}  // namespace

REGISTER_COMPONENT(LeaderboardEntry);

void LeaderboardEntry::SetEntry(int place, const LeaderBoardEntry& entry, std::string_view scoreFormat,
                                std::string_view placeFormat, bool showProfile) {
    ShowPlayer(entry);
    BindProfile(showProfile, place);
    if (Place) Place->SetText(base::Format(placeFormat, Extensions::ToKFormat(place)));
    if (Score) Score->SetText(base::Format(scoreFormat, Extensions::ToKFormat(entry.Score)));
}

void LeaderboardEntry::SetEntry(const std::string& userId, const std::string& avatarUrl,
                                const std::string& playerName, JDateTime claimDate, bool showProfile) {
    ShowPlayer({.UserId = userId, .DisplayName = playerName, .AvatarUrl = avatarUrl});
    BindProfile(showProfile, 0);
    // This form has no score, so the label tells the age of the claim, with its text prepared in
    // every language.
    if (Score) LanguageSelector::ShowTexts(*Score, WeeksAgo(claimDate));
}

void LeaderboardEntry::ShowPlayer(const LeaderBoardEntry& entry) {
    UserId = entry.UserId;
    if (Name) Name->SetUnshapedText(entry.DisplayName);
    if (PlayerPicture) PlayerPicture->SetPlayerPicture(entry.AvatarUrl, UserId, entry.IsVIP());
    if (!ProfilePicture) return;

    // Hidden until the new picture arrives, so that a reused row does not show the previous
    // player's face beside the new name.
    ProfilePicture->SetEnabled(false);
    const PelvarCloudMethods::SpriteWithUserResult show =
        Guard([this](const Sprite& picture, const std::string& owner) {
            // The pool may have given the row to another player meanwhile.
            if (owner != UserId) return;
            ProfilePicture->SetSprite(picture);
            ProfilePicture->SetEnabled(true);
        });
    // The same callback is given for both results, so whichever picture comes back is shown in the
    // same way.
    PelvarCloudMethods::GetUserAvatar(entry.AvatarUrl, UserId, show, show);
}

void LeaderboardEntry::BindProfile(bool showProfile, int place) {
    if (!ProfileButton) return;
    // Each row its own name, so that it can be told apart.
    ProfileButton->GetNode().Name = "BoardProfile" + std::to_string(place);
    // A reused row may still carry the listener of its last binding. It is removed even when the
    // new player's profile must not open.
    ProfileButton->OnClick.Remove(*this);
    // A row without a user id has no profile to open, so its button stays inert even if
    // showProfile is true.
    const bool opens = showProfile && !UserId.empty();
    ProfileButton->SetInteractable(opens);
    if (!opens) return;
    ProfileButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(UserId, false);
    });
}

}  // namespace Pelvar
