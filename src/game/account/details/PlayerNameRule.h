#pragma once

#include <functional>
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
/// Whether a free rename is left. If none is, tells the player so, and the message's button runs `buy`.
bool MayRename(Action buy = {});
/// Buys one more rename, and runs `rename` once it is the player's. Whatever ends the purchase lowers the
/// loading panel that this shows, except `rename`, which must.
void BuyRename(Action rename);
/// How the product is bought, calling back once it is the player's. The store, which comes later, sets it at
/// start-up.
inline std::function<void(Action bought)> BuyRenameProduct;

}  // namespace Pelvar::PlayerNameRule
