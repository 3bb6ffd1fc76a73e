#pragma once

#include <string>

namespace Pelvar {

/// What the button of a news card does with its link, after the news has closed: a store category, the
/// coupons, the running event's board or a one-time gift.
void RunNewsLink(const std::string& link);

/// Only web addresses leave the game.
bool IsWebAddress(const std::string& link);

}  // namespace Pelvar
