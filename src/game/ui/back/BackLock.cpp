/*
 * Stamps a hold with BackManager's reset count; once that count moves on, the hold lapses and
 * Release leaves the new lock count alone.
 */
#include "game/ui/back/BackLock.h"

#include "game/ui/back/BackManager.h"

namespace Pelvar {

void BackLock::Take(std::string holder) {
    if (IsHeld()) return;
    _holder = std::move(holder);
    _takenAtReset = BackManager::ResetCount();
    BackManager::RaiseLock(_holder);
}

void BackLock::Release() {
    if (IsHeld()) BackManager::ReleaseLock(_holder);
    _takenAtReset.reset();
}

bool BackLock::IsHeld() const {
    // An empty optional never equals a number, so a lock not taken is not held.
    return _takenAtReset == BackManager::ResetCount();
}

}  // namespace Pelvar
