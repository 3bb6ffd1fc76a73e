#include "game/Game.h"

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/gui/Layout.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

void RegisterScene(GameStatics::SCENES index, std::string name, const char* layout) {
    Scenes::Register(index, std::move(name), [layout] { Layout::Load(layout); });
}

}  // namespace

void PrepareGame() {
    JDateTime::SetClock(Time::UnixMilliseconds);
    LanguageSelector::Install();
    RegisterScene(GameStatics::PRELOGIN, "PreLogin", "scenes/startup");
    RegisterScene(GameStatics::LOGIN, "Login", "scenes/login");
    RegisterScene(GameStatics::HOME, "Pelvar-Home", "scenes/home");
    RegisterScene(GameStatics::GAMEPLAY, "GameplayScene", "scenes/gameplay");
    RegisterScene(GameStatics::TUTORIAL, "Tutorial", "scenes/tutorial");
}

void StartGame() {
    PrepareGame();
    Scenes::Load(GameStatics::PRELOGIN);
}

}  // namespace Pelvar
