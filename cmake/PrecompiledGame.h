// What nearly every file of the game includes. Precompiling it takes two fifths off the game's build.
#include "base/Json.h"
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Prelude.h"
#include "records/CollectiveProfile.h"
