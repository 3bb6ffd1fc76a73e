#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/gui/InputField.h"
#include "game/foundation/Prelude.h"

/// What every screen asks of a display name before it is sent to the server.
namespace Pelvar::PlayerNameRule {

enum class Verdict { Accepted, TooShort, Profane, Reserved };

/// White space around the name does not count.
Verdict Judge(std::string_view name);
/// The field's text, trimmed. For a name that breaks the rule, tells the player why and gives nothing.
std::optional<std::string> Accept(InputField& field);
/// Whether a free rename is left. If none is, tells the player so.
bool MayRename();

}  // namespace Pelvar::PlayerNameRule
