#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Keeps a body and its streamed position together.
class SyncedPoint {
public:
    /// Call each physics step. A watcher's body follows only a value that has just arrived: an older one
    /// would undo what the rules did to the disc meanwhile.
    void Exchange(Node& body, Vec2& synced, bool watching) {
        if (watching && synced != _last) body.SetPosition(synced);
        synced = _last = body.Position();
    }

private:
    Vec2 _last;
};

}  // namespace Pelvar
