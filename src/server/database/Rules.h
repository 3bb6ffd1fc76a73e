#pragma once

#include <string>

#include "server/database/Tree.h"

/// What a client may do in the tree. Whatever no rule allows is denied. `userId` is empty for nobody.
namespace server::Rules {

bool MayRead(const std::string& userId, const Path& path);
bool MayFollow(const std::string& userId, const Path& path);

/// Makes the write if it is allowed, and otherwise throws a `Refusal`, after which the transaction must be
/// rolled back.
void Write(Tree& tree, const std::string& userId, const Path& path, const base::Json& value,
           std::optional<double> priority);

}  // namespace server::Rules
