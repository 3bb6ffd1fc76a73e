/*
 * Turns a player's figures, id, name, country code and VIP end into the text and widget states
 * shown on screen; no state is kept here, and the statistics go through Count so that large
 * numbers are grouped alike.
 */
#include "game/social/card/CardText.h"

#include <cmath>

#include "game/account/location/LocationManager.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/input/SeparatedInputField.h"
#include "game/ui/text/Translation.h"

namespace Pelvar::CardText {

std::string Count(std::int64_t number) {
    return Extensions::ToFullFormat(number);
}

std::string PlayerId(std::string_view playerId) {
    return Translation::Format("Player-Id", SeparatedInputField::SeparateString(playerId, 3, "-"));
}

void ShowFlag(Image& flag, std::string_view countryCode) {
    const Sprite sprite = countryCode.empty() ? Sprite() : LocationManager::FlagOf(countryCode);
    flag.SetSprite(sprite);
    flag.SetActive(static_cast<bool>(sprite));
}

void ShowName(Label& label, const std::string& name) {
    label.SetUnshapedText(name);
}

std::string VIPDays(JDateTime until, JDateTime now) {
    if (!(now < until)) return Translation::Get("Not-VIP");
    // The cast comes before the division, so that part of a day survives for the rounding up: 36
    // hours left make 1.5 and show as 2 days, and a single millisecond still shows as 1.
    const double days = static_cast<double>((until - now).Milliseconds) / MillisecondsPerDay;
    return Extensions::ToDaysFormat(static_cast<int>(std::ceil(days)));
}

void ShowStatistics(const PlayerMiniProfile::Stats& stats, Label& games, Label& wins, Label& streak) {
    games.SetText(Count(stats.Games));
    wins.SetText(Count(stats.Wins));
    streak.SetText(Count(stats.StreakBest));
}

}  // namespace Pelvar::CardText
