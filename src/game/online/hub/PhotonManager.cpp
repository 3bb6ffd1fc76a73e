/*
 * Keeps the single hub that lives through all scenes and passes the room service's callbacks to
 * the handler of the current game mode. The handler is looked up on each call, so changing
 * MatchInHand's GameMode redirects the callbacks that follow. The hub also owns what the handlers
 * share: the seats, the game state and type, and the player's identity for the room service.
 * Matches on this device use the same service in offline mode, so their state must be set before
 * that mode is switched on.
 */
#include "game/online/hub/PhotonManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/device/Prefs.h"
#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/online/hub/NormalPhotonManager.h"
#include "game/online/hub/RoomKeys.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "game/services/analytics/AdjustWrapper.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/gate/OfflinePlayPopup.h"
#include "hosted/Backend.h"
#include "hosted/analytics/AppEvents.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

Ref<PhotonManager> instance;

hosted::RoomClient& Rooms() {
    return hosted::RoomClient::Instance();
}

}  // namespace

REGISTER_COMPONENT(PhotonManager);

const Ref<PhotonManager>& PhotonManager::Instance() {
    return instance;
}

void PhotonManager::Awake() {
    // The hub outlives its scene, so loading that scene again creates another one. The newcomer
    // removes itself before it registers anything.
    if (instance) {
        GetNode().Destroy();
        return;
    }
    instance = this;
    Registered<MatchRoom>::Register(*this, *this);
    GetNode().KeepAcrossScenes();
    // By `MatchInHand::OnlineGameMode`.
    SubPhotonManagers.push_back(std::make_unique<NormalPhotonManager>());
    SubPhotonManagers.push_back(std::make_unique<TournamentPhotonHandler>());
    SubPhotonManagers.push_back(std::make_unique<VIPPhotonManager>());
    Rooms().AddCallbacks(*this, *this);
    // The master is a stranger: he takes the others into the match that they were told of, and nowhere else.
    Rooms().MayFollowMasterTo = [](int scene) {
        return scene == GameStatics::GAMEPLAY && MatchInHand::Instance()->InGame;
    };
}

BasePhotonManager& PhotonManager::Handler() const {
    // A mode without a handler in the list throws here, so a new mode needs its entry in Awake at
    // the matching position.
    return *SubPhotonManagers.at(static_cast<std::size_t>(MatchInHand::Instance()->GameMode));
}

int PhotonManager::TakenSeats() const {
    // Counts the seats for which IsFree is false, bots included: two players, one bot and one free
    // seat give 3.
    return static_cast<int>(std::ranges::count(BufferedPlayers, false, &PVL_BufferedPlayer::IsFree));
}

void PhotonManager::StopReconnecting() {
    ReconnectingSystem::Instance()->Stop();
}

// Online, every match but a Free friend match is paid. Off the network, only one where a bot took
// the place of an online opponent counts.
bool PhotonManager::IsPaidMatch() const {
    return IsOnline() ? OnlineFriendType != Pelvar::OnlineFriendType::Free : OnlineAi;
}

void PhotonManager::LogMatchEvent(const std::string& name) const {
    // The order matters: OnlineAi is looked at only when the match is neither local nor online,
    // and separates a bot that replaced an opponent from a chosen match against the computer.
    const char* type = IsLocalGame() ? "Local" : IsOnline() ? "OnlinePlayer" : OnlineAi ? "OnlineCPU" : "CPU";
    const std::string mode(ToString(GameType));
    const hosted::Parameters parameters{{"Type", type}, {"Mode", mode}};
    FirebaseAnalyticsClient::LogEvent(name, true, parameters);
    hosted::AppEvents::Log(name, 1.0, parameters);
    AdjustWrapper::LogEvent(name, {{"Type", type}, {"Mode", mode}});
}

void PhotonManager::ConnectToPhoton() {
    Handler().ConnectToPhoton();
}

void PhotonManager::CancelJoiningGame() {
    Handler().CancelJoiningGame();
}

void PhotonManager::LocalGame() {
    StartOnThisDevice(GameplayState::Offline);
}

void PhotonManager::LoadCpu() {
    StartOnThisDevice(GameplayState::Bot);
}

// Offline mode comes last because it answers at once: the callbacks that follow already read the
// state and type set here.
void PhotonManager::StartOnThisDevice(GameplayState state) {
    SetPhotonPlayerInfo();
    GameState = state;
    GameType = GamePlayType::Default;
    Rooms().SetOfflineMode(true);
}

void PhotonManager::SetPhotonPlayerInfo() {
    const std::string userId = PelvarPlayer::UserId();
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    PlayerBasicInfo info(userId, GameStatics::Data().ShownName(userId, profile.DisplayName),
                         profile.AvatarUrl, PelvarPlayer::LocalStats().VIPUntil);
    // No seat has been given yet.
    info.SeatIndex = -1;
    // The nickname carries the whole profile as JSON, so it is data to be parsed and not a name to
    // be shown.
    Rooms().NickName = base::ToJson(info);
    Rooms().UserId = info.UserId;
    Rooms().AppVersion = GameStatics::OnlineVersion;
}

void PhotonManager::SetIndex(int index) {
    Rooms().SetPlayerProperties({{RoomKeys::Index, index}});
}

void PhotonManager::ClearPlayerPositions() {
    for (PVL_BufferedPlayer& seat : BufferedPlayers) seat.Free();
}

void PhotonManager::DisconnectedCallback() {
    // The short delay lets the closing popup release the back key before the screens are backed
    // out of.
    Invoke(0.2f, [this] { DelayedDisconnectedCallback(); });
}

void PhotonManager::DelayedDisconnectedCallback() {
    MatchInHand::Instance()->ResetValues();
    // The number is taken once, so the loop ends even if going back opens something new.
    for (int open = BackManager::Count(); open > 0; --open) BackManager::Instance().Back();
    hosted::Backend::Instance().Voice.Logout();
    Rooms().Disconnect();
}

void PhotonManager::LeaveAndDisconnect() {
    hosted::Backend::Instance().Voice.Logout();
    // The voice logout above is done in any case. Without a connection the flag below stays
    // untouched, as no report would follow to clear it.
    if (!Rooms().IsConnected()) return;
    // Set before leaving, because OnLeftRoom and OnDisconnected use it to tell this from a lost
    // connection.
    MatchInHand::Instance()->DisconnectedManually = true;
    Rooms().LeaveRoom();
    Rooms().Disconnect();
}

void PhotonManager::ConnectToGame() {
    // Adds the online side's share to the reset of the match state. The hub and the VIP handler
    // are looked up when the reset runs and may be absent then.
    MatchInHand::Reset.Replace(World::Current().Service<Object>(), [] {
        TournamentPhotonHandler::ResetValues();
        if (const auto hub = Instance()) {
            hub->OnlineAi = false;
            hub->OnlineFriendType = OnlineFriendType::NotActive;
        }
        // A VIP room named by a link or an invitation is joined only from the state that named it.
        if (const auto vip = VIPPhotonManager::Instance()) {
            vip->AcceptedRoom.reset();
            vip->AcceptedGrant.clear();
        }
    });
    OfflinePlayPopup::StartOnDevice = [](GameplayState state) {
        // Play on this device needs the tutorial, either recorded as finished or played in this
        // run. False tells the popup that nothing was started.
        if (Prefs::GetInt("Finished-Tutorial") != 1 && !TutorialManager::PlayedInThisRun) return false;
        // As in StartOnThisDevice, the state has to be in place before offline mode answers.
        Instance()->GameState = state;
        Rooms().SetOfflineMode(true);
        return true;
    };
}

void PhotonManager::OnConnectedToMaster() {
    Handler().OnConnectedToMaster();
}

void PhotonManager::OnJoinedLobby() {
    Handler().OnJoinedLobby();
}

// Also reached after a disconnect that the game asked for; the handler has to tell the two apart.
void PhotonManager::OnDisconnected(hosted::DisconnectCause cause) {
    Handler().OnDisconnected(cause);
}

void PhotonManager::OnJoinedRoom() {
    Handler().OnJoinedRoom();
}

void PhotonManager::OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) {
    Handler().OnJoinRandomFailed(returnCode, message);
}

void PhotonManager::OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    Handler().OnJoinRoomFailed(returnCode, message);
}

void PhotonManager::OnCreateRoomFailed(hosted::RoomError returnCode, const std::string& message) {
    Handler().OnCreateRoomFailed(returnCode, message);
}

void PhotonManager::OnLeftRoom() {
    Handler().OnLeftRoom();
}

void PhotonManager::OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) {
    Handler().OnPlayerEnteredRoom(newPlayer);
}

void PhotonManager::OnMasterClientSwitched(const hosted::RoomPlayer& newMasterClient) {
    Handler().OnMasterClientSwitched(newMasterClient);
}

void PhotonManager::OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) {
    Handler().OnPlayerLeftRoom(otherPlayer);
}

// The normal mode has no handling of its own for room lists, as it finds its rooms by random join
// or by name.
void PhotonManager::OnRoomListUpdate(const std::vector<hosted::RoomInfo>& roomList) {
    Handler().OnRoomListUpdate(roomList);
}

void PhotonManager::OnRoomPropertiesUpdate(const hosted::RoomProperties& propertiesThatChanged) {
    Handler().OnRoomPropertiesUpdate(propertiesThatChanged);
}

}  // namespace Pelvar
