#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/PlayerMiniProfile.h"

/// What the card and the profile page show alike.
namespace Pelvar::CardText {

/// Grouped in threes with ",".
std::string Count(std::int64_t number);
/// "ID: " in the current language and the id grouped in threes with "-".
std::string PlayerId(std::string_view playerId);
/// Hidden for an empty code and for a code without a flag.
void ShowFlag(Image& flag, std::string_view countryCode);
/// A player's name, set as typed: player text is never markup.
void ShowName(Label& label, const std::string& name);
/// The days left, rounded up, or that the player is not VIP.
std::string VIPDays(JDateTime until, JDateTime now = JDateTime::Now());
void ShowStatistics(const PlayerMiniProfile::Stats& stats, Label& games, Label& wins, Label& streak);

}  // namespace Pelvar::CardText
