/*
 * Puts sprites and colours on the board, the pucks and the sliders' strikers when the component
 * starts. The pucks, the aim's zoom and the table's colours are set straight from Start, while the
 * striker's look is left to a step that first waits for the match to start. Offline play uses
 * fixed default items; otherwise the id comes from the tournament or from what the player has
 * equipped, and is looked up in the catalogue.
 */
#include "game/match/board/GameGraphics.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/MatchBoard.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "records/Tournaments.h"

namespace Pelvar {
namespace {

const TierStats* TableLook() {
    const MatchInHand& state = *MatchInHand::Instance();
    // The last test also guards the next line, which reads the tier's id through SelectedTier.
    // Offline and practice games take the offline look even if a tier is still selected.
    const bool atTable = !state.IsOffline && !StrikeController::IsPractice() && state.SelectedTier;
    return GameStatics::AllData().Find<TierStats>(atTable ? state.SelectedTier->TierStatId : "Board-Offline");
}

/// In a tournament every seat wears the tournament's looks, where the catalogue has them.
std::string TournamentLookOr(std::string TournamentMetadata::* look, std::string equipped) {
    const TournamentInfo* tournament = MatchInHand::TournamentOfMatch();
    // A tournament may name an item that the catalogue lacks; the equipped one is then used.
    if (!tournament || !GameStatics::AllData().FindStatsObjectWithId(tournament->Data.*look)) return equipped;
    return tournament->Data.*look;
}

}  // namespace

void GameGraphics::Start() {
    StartStep(SelectStrikerTheme());
    SelectPucksTheme();
    ResizeElements();
    ReColor();
}

void GameGraphics::SelectPucksTheme() const {
    GameStatics& state = *GameStatics::Instance();
    const PucksStats& set = *GameStatics::AllData().Find<PucksStats>(
        MatchInHand::Instance()->IsOffline
            ? "Puck_Default_0"
            : TournamentLookOr(&TournamentMetadata::PucksId, state.ItemSelection().Pucks()));
    for (const auto& puck : MatchBoard::Instance()->Pucks) {
        const bool white = puck->PuckType == TargetPuck::PuckTypes::White;
        // The queen is tested first, so her own PuckType plays no part. Of the rest, whatever is
        // not White gets the black sprite.
        puck->PuckSpriteRenderer->SetSprite(puck->IsQueen() ? set.RedSprite
                                            : white         ? set.WhiteSprite
                                                            : set.BlackSprite);
    }
}

// The screen has one shape, for which the board has fitted its camera.
void GameGraphics::ResizeElements() const {
    const MatchBoard& board = *MatchBoard::Instance();
    StrikeController::Instance()->CamZoom = board.Cam->OrthographicSize;
}

void GameGraphics::ReColor() const {
    const TierStats* look = TableLook();
    // Without stats for this table the board keeps the look it already has.
    if (!look) return;
    const MatchBoard& board = *MatchBoard::Instance();
    board.VIPPattern->SetColor(look->VIPPatternColor);
    board.VIPPattern->SetActive(look->VIPPatternEnabled);
    board.TintSprite->SetColor(look->BackTintColor);
    board.GlowSprite->SetColor(look->BackGlowColor);
    board.GameBoard->SetSprite(look->BoardPrefab);
}

Step GameGraphics::SelectStrikerTheme() const {
    // The selection and the tournament are read after this wait, so the look follows their values
    // at the start of the match, not at the creation of the board.
    co_await Until([] { return GameManager::Instance()->IsStarted(); });
    GameStatics& state = *GameStatics::Instance();
    const StrikerStats& look = *GameStatics::AllData().Find<StrikerStats>(
        MatchInHand::Instance()->IsOffline
            ? "Striker_Default_0"
            : TournamentLookOr(&TournamentMetadata::StrikerId, state.ItemSelection().Striker()));
    for (const auto& slider : MatchBoard::Instance()->Sliders) {
        slider->StrikerSprite->SetSprite(look.Sprite);
        // The stats give the hue, but the alpha stays as it is, since StrikerSlider::Fade changes
        // it to show whose turn it is.
        slider->StrikerHighlight->SetColor(look.HighlightColor.WithAlpha(slider->StrikerHighlight->Alpha()));
    }
}

}  // namespace Pelvar
