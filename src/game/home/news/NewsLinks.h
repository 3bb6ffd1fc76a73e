#pragma once

#include <string>

namespace Pelvar {

/// What the button of a news card does with its link, after the news has closed: a store category, the
/// coupons or a one-time gift. A link to the running event's board counts its press and does no more.
void RunNewsLink(const std::string& link);

/// Only web addresses leave the game.
bool IsWebAddress(const std::string& link);

}  // namespace Pelvar
