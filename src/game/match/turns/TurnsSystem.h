#pragma once

#include <optional>

#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

enum class Turns { player1, player2, player3, player4 };

/// Holds whose turn it is, and carries out the end of every shot on every device.
class TurnsSystem final : public Component {
public:
    /// False outside the gameplay scene.
    static const Ref<TurnsSystem>& Instance();

    int CurrentTurnIndex = 0;
    Turns CurrentTurn() const { return static_cast<Turns>(CurrentTurnIndex); }
    int PreviousTurnIndex() const;
    int NextTurnIndex() const;

    /// Ends the shot, once what it still owes is settled. Does nothing while the striker is on its way back.
    void PullBackToChangeTurns();
    void ChangeTurns();
    void ReturnStrikerToBase();
    void BeginTurn();
    /// For a resynchronisation: drops whatever shot is under way and gives the seat on turn its striker.
    void RestartTurn();
    /// The turn has passed within the last moments, so the previous seat's calls may still be arriving.
    bool HasJustPassed() const;

    void Awake() override;

private:
    Step EndShot();
    void PullBack();
    void SetNextTurnLength();
    void PassTurn();

    Job _endingShot;
    Tween _strikerMove;
    std::optional<double> _passedAt;
    bool _shouldShowWithdrawBtn = true;
};

}  // namespace Pelvar
