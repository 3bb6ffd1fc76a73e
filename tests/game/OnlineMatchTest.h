#pragma once

#include "engine/core/Scenes.h"
#include "game/MatchTest.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "support/ScriptedRoom.h"

namespace Pelvar {

/// One device's side of an online match, with the test speaking for the room service and the peers.
/// Seat n belongs to actor n + 1.
class OnlineMatchTest : public MatchTest {
protected:
    /// Returns in the gameplay scene, with every seat object made and nobody else ready yet.
    void Enter(GamePlayType type, int mySeat) {
        _seats = type == GamePlayType::Default ? 2 : 4;
        Join(type, mySeat + 1, _seats);
        PhotonManager::Instance()->SetIndex(mySeat);
        for (int seat = 0; seat < _seats; ++seat) {
            PhotonManager::Instance()->BufferedPlayers[seat] = {.index = seat, .ActorNumber = seat + 1};
        }
        LoadMatch();
        for (const int actor : Peers()) MakeSeat(actor, {actor - 1, 0});
        service->Call(_myActor, "Seats", "InitPlayers");
        Driver.Wait(0.2);
    }

    /// The hub's handlers are left out: these tests are about the match.
    void Join(GamePlayType type, int myActor, int players) {
        Boot();
        service.emplace();
        _myActor = myActor;
        const auto hub = PhotonManager::Instance();
        hub->GameState = GameplayState::Online;
        hub->GameType = type;
        hub->OnlineFriendType = FriendType;

        hosted::Room room{.Name = "room"};
        for (int actor = 1; actor <= players; ++actor) room.Players.push_back(Player(actor));
        hosted::RoomClient::Instance().RemoveCallbacks(*hub);
        hosted::RoomClient::Instance().Connect();
        service->Deliver(hosted::room_event::JoinedRoom{room, _myActor});
        Driver.Step();
    }

    void LoadMatch() {
        MatchInHand::Instance()->InGame = true;
        Scenes::Load(GameStatics::GAMEPLAY);
        Driver.Wait(0.2);
    }

    /// Returns when the powder phase is due.
    void Start(GamePlayType type, int mySeat) {
        Enter(type, mySeat);
        if (_myActor == Master) {
            for (const int actor : Peers()) service->Call(actor, "Match", "SetReadyPlayers", {actor, true});
        } else {
            service->Call(Master, "Match", "StartGame");
        }
        Await([] { return Match().IsStarted(); }, "the start");
    }

    void Begin(GamePlayType type, int mySeat) {
        Start(type, mySeat);
        if (_myActor != Master) service->Call(Master, "Powder", "ForceBeginGame");
        AwaitFirstTurn();
    }

    static hosted::RoomPlayer Player(int actor) {
        const std::string userId = fmt::format("user{}", actor);
        const PlayerBasicInfo info(userId, fmt::format("Name{} Family", actor), "1#2#---");
        return {actor, userId, base::ToJson(info), {{"Index", actor - 1}}};
    }

    std::vector<int> Peers() const {
        std::vector<int> actors;
        for (int actor = 1; actor <= _seats; ++actor) {
            if (actor != _myActor) actors.push_back(actor);
        }
        return actors;
    }

    void MakeSeat(int actor, hosted::RoomValues data, bool forRoom = false) {
        const std::string id = fmt::format("{}:{}", actor, ++_objects);
        service->Deliver(hosted::room_event::Instantiated{actor, {id, "[Player]", std::move(data), forRoom}});
    }

    /// A peer's whole shot, arriving all at once.
    void ShotBy(int actor, const std::vector<std::pair<int, float>>& pucksAndFallTimes) {
        service->Call(actor, "Striker", "ReleaseStriker", {Vec2{0, 10}});
        for (const auto& [puck, seconds] : pucksAndFallTimes) {
            service->Call(actor, fmt::format("Puck{}", puck), "DropPuckViaRPC", {0, seconds});
        }
        service->Call(actor, "Striker", "StartChangingTurnsViaRPC");
    }

    static constexpr int Master = 1;
    static constexpr int Queen = 0;
    static constexpr int White = 1;
    static constexpr int Black = 3;

    std::optional<test::ScriptedRoom> service;
    /// A free match needs nobody signed in.
    OnlineFriendType FriendType = OnlineFriendType::Free;

private:
    int _seats = 0;
    int _myActor = 0;
    int _objects = 0;
};

}  // namespace Pelvar
