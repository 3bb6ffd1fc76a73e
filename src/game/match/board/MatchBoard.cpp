/*
 * Lays out the pucks and adds the components that play on them. Formation lists the spots in
 * pitches from the queen, and Furnish makes a disc for each, whose index is its place in that
 * list. The controllers and the graphics follow once the pucks exist.
 */
#include "game/match/board/MatchBoard.h"

#include "engine/gui/Layout.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/GameGraphics.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/bot/PelvarAiManager.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"

namespace Pelvar {
namespace {

Ref<MatchBoard> instance;

struct Spot {
    const char* Tag;
    /// From the queen, in pitches.
    Vec2 Offset;
};

/// The queen, a ring of six in alternating colours, and a ring of six white and six black.
std::vector<Spot> Formation() {
    // The queen must stay first, because Furnish takes the front of Pucks as Queen.
    std::vector<Spot> spots{{Tags::Red, {}}};
    for (int i = 0; i < 6; ++i) {
        // For i = 1 the spoke points to 60 degrees: a black puck at distance 1, a white one at 2,
        // and a black one at (0, 1.73), in the gap before the next spoke. Over the six spokes this
        // makes nine of each colour.
        const Vec2 spoke = Vec2{1, 0}.Rotated(60.0f * static_cast<float>(i));
        spots.push_back({i % 2 == 0 ? Tags::White : Tags::Black, spoke});
        spots.push_back({Tags::White, spoke * 2});
        spots.push_back({Tags::Black, spoke + spoke.Rotated(60)});
    }
    return spots;
}

}  // namespace

REGISTER_COMPONENT(MatchBoard);

const Ref<MatchBoard>& MatchBoard::Instance() {
    return instance;
}

void MatchBoard::Furnish() {
    instance = this;
    for (const Spot& spot : Formation()) {
        const int index = static_cast<int>(Pucks.size());
        const auto parts = DiscParts::MakePuck(*this, fmt::format("Puck{}", index), spot.Tag);
        const Vec2 place = spot.Offset * BoardNumbers::FormationPitch - BoardNumbers::PucksHolder;
        Pucks.emplace_back(parts.Body.Add<TargetPuck>(*this, parts, index, place));
    }
    Queen = Pucks.front();

    GetNode().Add<HorizontalController>();
    const auto parts = DiscParts::MakeStriker(*this);
    parts.Body.Add<StrikeController>(*this, parts).AiManager = GetNode().Add<PelvarAiManager>();
    // Comes after the pucks and the StrikeController, since its Start uses both.
    GetNode().Add<GameGraphics>();
}

}  // namespace Pelvar
