/*
 * Sets up the lesson's board: three pucks parked out of play, the striker, its slider and the
 * pointing hand. FirstPuck and CoverPuck share one spot, as TutorialManager brings them on at
 * different stages. The hand is given the slider's knob, which it moves during the first hint.
 */
#include "game/match/tutorial/TutorialBoard.h"

#include "engine/gui/Layout.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/tutorial/PuckTutorial.h"
#include "game/match/tutorial/StrikerTutorial.h"
#include "game/match/tutorial/TutorialHints.h"

namespace Pelvar {

REGISTER_COMPONENT(TutorialBoard);

void TutorialBoard::Furnish() {
    FirstPuck = AddPuck("FirstPuck", Tags::Black, WhitePos);
    Queen = AddPuck("Queen", Tags::Red, RedPos);
    CoverPuck = AddPuck("CoverPuck", Tags::White, WhitePos);

    const auto parts = DiscParts::MakeStriker(*this);
    TutorialStriker = parts.Body.Add<StrikerTutorial>(*this, parts);
    Sliders.front()->SetActive(true);
    // The hint keeps the knob moving, so here the whole track takes a touch.
    Node& track = *Sliders.front()->MirrorBase;
    // TutorialManager::Update looks for touches on this layer; a trigger takes them without
    // pushing the discs.
    track.Layer = Layers::Slider;
    track.Add<BoxCollider>(Vec2{BoardNumbers::BaseLineEnd, BoardNumbers::KnobTouchRadius} * 2).IsTrigger =
        true;
    Hints = ElementsHolder->CreateChild("PointerHand").Add<TutorialHints>(*Sliders.front()->PlayerMirror);
}

PuckTutorial& TutorialBoard::AddPuck(std::string name, std::string tag, Vec2 spot) {
    const auto parts = DiscParts::MakePuck(*this, std::move(name), std::move(tag));
    parts.Body.SetPosition({0, BoardNumbers::Size});
    auto& puck = parts.Body.Add<PuckTutorial>(*this, parts);
    // The spot is kept relative to the pucks' holder, because RetreatPuck uses it in a local move.
    puck.SpotOnBoard = spot - BoardNumbers::PucksHolder;
    return puck;
}

}  // namespace Pelvar
