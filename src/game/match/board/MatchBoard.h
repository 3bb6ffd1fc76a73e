#pragma once

#include "game/match/board/Board.h"

namespace Pelvar {

class TargetPuck;

/// The gameplay scene's board. Besides the nineteen pucks it makes the `StrikeController`, the
/// `HorizontalController`, the bot's shot finder and the `GameGraphics`.
class MatchBoard : public Board {
public:
    static const Ref<MatchBoard>& Instance();

    std::vector<Ref<TargetPuck>> Pucks;
    Ref<TargetPuck> Queen;

protected:
    void Furnish() override;
};

}  // namespace Pelvar
