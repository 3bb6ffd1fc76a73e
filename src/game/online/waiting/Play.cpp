/*
 * Forwards a menu's three ways to start a match to PhotonManager, opening the match finder menu
 * before the one that connects.
 */
#include "game/online/waiting/Play.h"

#include "engine/gui/Layout.h"
#include "game/online/hub/PhotonManager.h"

namespace Pelvar {

REGISTER_COMPONENT(Play);

void Play::PlayGame() const {
    MatchFinderMenu->SetActive(true);
    PhotonManager::Instance()->ConnectToPhoton();
}

void Play::PlayLocal() {
    PhotonManager::Instance()->LocalGame();
}

void Play::PlayCpu() {
    PhotonManager::Instance()->LoadCpu();
}

}  // namespace Pelvar
