/*
 * Registers the commands that show, set up and play the board. The handlers reach the discs
 * through a BoardHand and put what they find into the JSON answer; a Failure thrown on the way
 * ends the command. The board and autoplay commands share one description of turn, end and scores.
 * Discs are listed with the pucks first and the striker last, and the place command takes its
 * index in that same order.
 */
#include <nlohmann/json.hpp>

#include "driver/BoardHand.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/board/Board.h"
#include "game/match/discs/PuckDisc.h"
#include "game/match/discs/StrikerDisc.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"

namespace driver {
namespace {

using namespace Pelvar;

/// Long enough for a bot that sits out its whole turn.
constexpr double TurnWaitSeconds = 60;
constexpr double AutoplaySeconds = 7200;

// Braces evaluate their items from left to right, so x is read before y; the arguments of a
// function call would have no such order.
Vec2 ReadPoint(Arguments& arguments) {
    return {static_cast<float>(arguments.Number()), static_cast<float>(arguments.Number())};
}

Json Describe(const Node& disc, bool fallen) {
    std::string kind = disc.Tag;
    kind.front() = static_cast<char>(std::tolower(kind.front()));
    return {{"kind", kind}, {"x", disc.Position().x}, {"y", disc.Position().y}, {"fallen", fallen}};
}

// Without a match the turn is 0, ended is false and the scores are an empty list, so a board
// outside a match can be described too.
void DescribeMatch(Json& answer) {
    const auto match = GameManager::Instance();
    answer["turn"] = match ? TurnsSystem::Instance()->CurrentTurnIndex : 0;
    answer["ended"] = match && match->HasGameEnded();
    Json& scores = answer["scores"] = Json::array();
    for (int seat = 0; match && seat < match->SeatCount(); ++seat) {
        scores.push_back(match->PlayerInfoUi[seat]->PlayerTotalScore);
    }
}

// The striker comes after the pucks.
const Command ShowBoard("board", [](Driver& driver, Arguments&, Json& answer) {
    const BoardHand hand(driver);
    DescribeMatch(answer);
    answer["ready"] = hand.MayShoot();
    Json& discs = answer["discs"] = Json::array();
    for (const auto& puck : hand.Board().AllPucks)
        discs.push_back(Describe(puck->GetNode(), puck->HasFallen));
    const StrikerDisc& striker = *hand.Board().Striker;
    Json& shown = discs.emplace_back(Describe(striker.GetNode(), striker.HasFallen()));
    // The look of the seat on turn, as this device draws it.
    shown["look"] = striker.SpriteRenderer ? striker.SpriteRenderer->GetSprite().Name() : "";
});

const Command Place("place INDEX X Y", [](Driver& driver, Arguments& arguments, Json&) {
    const Board& board = BoardHand(driver).Board();
    const int index = arguments.Integer();
    const Vec2 position = ReadPoint(arguments);
    // The index one past the pucks means the striker: with nine pucks, 0 to 8 are pucks, 9 is the
    // striker and 10 is refused.
    if (index < 0 || index > std::ssize(board.AllPucks)) throw Failure("no such disc");
    // The larger of the two distances bounds a square, not a circle. A point exactly on the wall
    // face is refused too.
    if (std::max(std::abs(position.x), std::abs(position.y)) >= BoardNumbers::WallFace) {
        throw Failure("that point is off the board");
    }
    const bool isStriker = index == std::ssize(board.AllPucks);
    if (!isStriker && board.AllPucks[index]->HasFallen) throw Failure("that puck has fallen");

    Node& disc = isStriker ? board.Striker->GetNode() : board.AllPucks[index]->GetNode();
    disc.SetPosition(position);
    // Otherwise the disc would leave its new spot with the speed it had before.
    disc.Get<Rigidbody>()->Velocity = {};
});

// Waits for this device's turn. A drag that is too short to shoot is no failure.
const Command Flick("flick X DX DY", [](Driver& driver, Arguments& arguments, Json& answer) {
    // Both arguments are read before the wait, so a malformed one fails at once.
    const auto along = static_cast<float>(arguments.Number());
    const Vec2 drag = ReadPoint(arguments);
    BoardHand hand(driver);
    if (!driver.WaitUntil([&] { return hand.MayShoot(); }, TurnWaitSeconds)) {
        throw Failure("this device's turn did not come");
    }
    const bool flicked = hand.Flick(along, drag);
    if (!flicked && drag.Length() > StrikerDisc::MinDrag) {
        throw Failure("the striker could not be taken: it is over a puck, or something covers the board");
    }
    answer["flicked"] = flicked;
});

const Command Autoplay("autoplay [SECONDS]", [](Driver& driver, Arguments& arguments, Json& answer) {
    const double deadline = Time::RealNow() + arguments.NumberOr(AutoplaySeconds);
    const auto match = GameManager::Instance();
    if (!match) throw Failure("no match is running");
    BoardHand hand(driver);
    int shots = 0;
    while (match && !match->HasGameEnded() && Time::RealNow() < deadline) {
        // A shot counts only if the striker left its base. The step below runs either way, so that
        // the game moves on while others play.
        if (hand.MayShoot() && hand.FlickBestShot()) ++shots;
        driver.Step();
    }
    DescribeMatch(answer);
    answer["shots"] = shots;
});

}  // namespace
}  // namespace driver
