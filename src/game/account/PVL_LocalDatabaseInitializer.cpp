/*
 * Opens the cache at start, prepares the player's tables when a profile has loaded, and closes the
 * file on quit.
 */
#include "game/account/PVL_LocalDatabaseInitializer.h"

#include "engine/gui/Layout.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_LocalDatabaseInitializer);

void PVL_LocalDatabaseInitializer::Start() {
    // A duplicate component must not subscribe a second time.
    if (!IsInstance()) return;
    PelvarLocalDataBase::Init();
    PelvarPlayer::PlayerProfileLoaded.Add(*this, PelvarLocalDataBase::InitUserDependencies);
}

void PVL_LocalDatabaseInitializer::OnApplicationQuit() {
    PelvarLocalDataBase::Dispose();
}

}  // namespace Pelvar
