#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"

// Any of these may be empty; run them with `Call`.
namespace Pelvar {

using VoidCallback = std::function<void()>;
using IntegerCallback = std::function<void(int)>;
using StringCallback = std::function<void(const std::string&)>;
using BooleanCallback = std::function<void(bool)>;
/// A built-in avatar is reported as an empty picture, with its number as the path.
using LoadTextureCallback = std::function<void(Sprite picture, const std::string& path)>;

}  // namespace Pelvar
