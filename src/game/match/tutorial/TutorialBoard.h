#pragma once

#include "game/match/board/Board.h"

namespace Pelvar {

class PuckTutorial;
class StrikerTutorial;
class TutorialHints;

/// The tutorial's board: one striker, and three pucks that wait above the screen until the lesson needs them.
class TutorialBoard : public Board {
public:
    /// Both lie before a far pocket, for an easy shot.
    static constexpr Vec2 WhitePos{8.2f, 8.2f};
    static constexpr Vec2 RedPos{-8.2f, 8.2f};
    /// Where a puck makes way for one that returns.
    static constexpr Vec2 BlackPos{0, 7};

    Ref<PuckTutorial> FirstPuck;
    Ref<PuckTutorial> Queen;
    Ref<PuckTutorial> CoverPuck;
    Ref<StrikerTutorial> TutorialStriker;
    Ref<TutorialHints> Hints;

protected:
    void Furnish() override;

private:
    PuckTutorial& AddPuck(std::string name, std::string tag, Vec2 spot);
};

}  // namespace Pelvar
