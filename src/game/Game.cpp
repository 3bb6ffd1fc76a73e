/*
 * Wires the game together at start-up. `PrepareGame` sets the clock, installs the language
 * selector, connects the folders and registers five scenes; `StartGame` then asks for the first of
 * them, which has to be registered by that time. `LayoutOf` gives both the registration and
 * `PrepareScene` their path, so a layout read ahead is the one that the scene later loads.
 */
#include "game/Game.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/gui/Layout.h"
#include "game/account/AccountServices.h"
#include "game/account/MatchServicesOfPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/HappyEvents.h"
#include "game/home/panel/HomeScreenOfTabs.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/modes/challenge/PVL_SelectTierPopup.h"
#include "game/modes/tables/PVL_GamePlayMode.h"
#include "game/modes/tournaments/PVL_TournamentPanel.h"
#include "game/online/hub/PhotonManager.h"
#include "game/overlay/emojis/EmojisManager.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/overlay/voice/InGameVoiceManager.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/ads/PersonaRewarded.h"
#include "game/store/purchase/Purchaser.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

// A new scene needs a row here as well as a `RegisterScene` call. The layout path is separate from
// the scene's name: "Pelvar-Home" loads "scenes/home".
constexpr std::pair<GameStatics::SCENES, const char*> SceneLayouts[] = {
    {GameStatics::PRELOGIN, "scenes/startup"},
    {GameStatics::LOGIN, "scenes/login"},
    {GameStatics::HOME, "scenes/home"},
    {GameStatics::GAMEPLAY, "scenes/gameplay"},
    {GameStatics::TUTORIAL, "scenes/tutorial"}};

const char* LayoutOf(int index) {
    for (const auto& [scene, layout] : SceneLayouts) {
        if (scene == index) return layout;
    }
    // Registration looks the layout up at once, so a missing row shows at start-up and not when
    // the scene is first opened.
    throw std::out_of_range("There is no scene " + std::to_string(index));
}

void RegisterScene(GameStatics::SCENES index, std::string name) {
    // The captured pointer is to a string literal, which lives as long as the program.
    Scenes::Register(index, std::move(name), [layout = LayoutOf(index)] { Layout::Load(layout); });
}

/// The later folders fill what the earlier ones declare that they need of them.
void ConnectFolders() {
    AccountServices::Install();
    MatchServicesOfPlayer::Install();
    PhotonManager::ConnectToGame();
    PVL_ResultsPanel::ConnectToMatch();
    InGameVoiceManager::ConnectToMatch();
    EmojisManager::ConnectToMatch();
    MediationAdvertismentsBase::ConnectToGame();
    PersonaRewarded::ConnectToResults();
    Purchaser::ConnectToAccount();
    PVL_MiniProfile::ConnectToMatch();
    PVL_TournamentPanel::ConnectToRoom();
    PVL_GamePlayMode::ConnectToSocial();
    PVL_SelectTierPopup::ConnectToSocial();
    HomeScreenOfTabs::Install();
    // Handed over as a function pointer, so the receiver need not know the home panel.
    ShowOfferAfterHappyEvents(&PVL_HomePanel::ShowOffer);
}

}  // namespace

void PrepareGame() {
    // From here on `JDateTime` takes its time from the engine's clock.
    JDateTime::SetClock(Time::UnixMilliseconds);
    LanguageSelector::Install();
    ConnectFolders();
    RegisterScene(GameStatics::PRELOGIN, "PreLogin");
    RegisterScene(GameStatics::LOGIN, "Login");
    RegisterScene(GameStatics::HOME, "Pelvar-Home");
    RegisterScene(GameStatics::GAMEPLAY, "GameplayScene");
    RegisterScene(GameStatics::TUTORIAL, "Tutorial");
}

void StartGame() {
    PrepareGame();
    Scenes::Load(GameStatics::PRELOGIN);
}

void PrepareScene(int index) {
    Layout::Prepare(LayoutOf(index));
}

}  // namespace Pelvar
