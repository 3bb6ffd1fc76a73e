#pragma once

#include "driver/BoardHand.h"
#include "game/GameTest.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/online/hub/PhotonManager.h"
#include "hosted/rooms/RoomClient.h"

/// Starts a match without going through the menus.
class MatchTest : public GameTest {
protected:
    using GameTest::GameTest;

    /// As the offline buttons do: `Offline` for two players, or `Bot`. Returns at the first turn.
    void StartMatch(Pelvar::GameplayState kind) {
        Boot();
        Pelvar::MatchInHand::Instance()->IsOffline = true;
        Pelvar::PhotonManager::Instance()->GameState = kind;
        hosted::RoomClient::Instance().SetOfflineMode(true);
        AwaitFirstTurn();
    }

    /// Runs the start-up scene until the objects that outlive it are there.
    void Boot() {
        if (Pelvar::PhotonManager::Instance()) return;
        Driver.StartGame();
        Driver.Wait(0.2);
    }

    void AwaitFirstTurn() {
        Await([] { return Pelvar::GameManager::Instance() && Match().HasGameBegun(); }, "the first turn");
    }

    /// Until the shot under way is over and the striker is back at a base.
    void AwaitNextShot() {
        Await([] { return Striker().IsReturning; }, "the end of the shot");
        Await([] { return !Striker().IsReturning; }, "the striker's return");
    }

    void Await(const std::function<bool()>& condition, const std::string& what, double seconds = 60) {
        if (!Driver.WaitUntil(condition, seconds)) throw driver::Failure(what + " did not come");
    }

    static Pelvar::GameManager& Match() { return *Pelvar::GameManager::Instance(); }
    static Pelvar::StrikeController& Striker() { return *Pelvar::StrikeController::Instance(); }
    static Pelvar::PVL_PlayerInfoUI& Panel(int seat) { return *Match().PlayerInfoUi.at(seat); }
    static int Turn() { return Pelvar::TurnsSystem::Instance()->CurrentTurnIndex; }

    static std::vector<int> Scores() {
        std::vector<int> scores;
        for (int seat = 0; seat < Match().SeatCount(); ++seat) scores.push_back(Panel(seat).PlayerTotalScore);
        return scores;
    }
};
