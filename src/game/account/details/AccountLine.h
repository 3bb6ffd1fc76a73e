#pragma once

#include <string>

namespace Pelvar {

/// Whom the player is signed in as, unshaped: an e-mail address, else a name, or "Guest".
std::string AccountLine();

}  // namespace Pelvar
