/*
 * Keeps a set of skin objects for each seat and shows the one whose turn it is. SetStrikers builds
 * a seat's copies, all inactive; ChangeStrikerSkin then switches the lasting ones with the turn,
 * while the on-strike ones come on with a flick and go off through TurnOffStrikerslements.
 * `_strikers` and `_strikerElements` share the seat as their index. A bot's skin reaches the
 * devices as a call that ends in SetStrikers.
 */
#include "engine/gui/Layout.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/GameStatics.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/turns/TurnsSystem.h"

namespace Pelvar {
namespace {

void AddCopies(const std::vector<std::string>& layouts, Node& parent, std::vector<Ref<Node>>& copies) {
    for (const std::string& layout : layouts) {
        // A skin set in the middle of a turn stays unseen until the next ChangeStrikerSkin.
        copies.emplace_back(Layout::Instantiate(layout, parent))->SetActive(false);
    }
}

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const auto& node : nodes) node->SetActive(active);
}

}  // namespace

void StrikeController::SetStrikers(int seat, const std::string& strikerId) {
    StrikerElements& elements = _strikerElements.at(seat);
    // Emptying the list along with the nodes lets a seat be given a new skin without keeping
    // references to destroyed copies.
    for (const auto& node : std::exchange(elements.gameObjects, {})) node->Destroy();
    for (const auto& node : std::exchange(elements.onStrikeObjects, {})) node->Destroy();

    const StrikerStats& look = *GameStatics::AllData().Find<StrikerStats>(strikerId);
    // A pointer and not a copy, so the entry in AllData has to outlive its use here.
    _strikers.at(seat) = &look;
    AddCopies(look.RigidBodyObjects, GetNode(), elements.gameObjects);
    AddCopies(look.RendererObjects, *StrikerRenderer, elements.gameObjects);
    AddCopies(look.OnStrikeObjects, *StrikerRenderer, elements.onStrikeObjects);
}

void StrikeController::SendBotStriker(int seat, const std::string& strikerId) {
    _view->Call("SetBotStrikerViaRPC", hosted::CallTarget::AllViaServer, seat, strikerId);
}

void StrikeController::SetBotStrikerViaRPC(int seat, const std::string& strikerId,
                                           const hosted::CallInfo& call) {
    if (call.Require(seat >= 0 && seat < GameManager::MaxSeats, "no such seat")) SetStrikers(seat, strikerId);
}

void StrikeController::ChangeStrikerSkin() {
    const int seat = TurnsSystem::Instance()->CurrentTurnIndex;
    for (int other = 0; other < std::ssize(_strikerElements); ++other) {
        SetAllActive(_strikerElements[other].gameObjects, other == seat);
    }
    // A seat without a skin yet has a null entry, and the striker keeps its present sprite and
    // colour.
    if (const StrikerStats* look = _strikers.at(seat)) {
        SpriteRenderer->SetSprite(look->Sprite);
        // The current alpha is carried over, so a new colour does not undo a fade.
        Highlight->SetColor(look->HighlightColor.WithAlpha(Highlight->Alpha()));
    }
}

void StrikeController::TurnOnStrikerElements(const hosted::CallInfo& call) {
    // The room's buffer replays the flicks of long ago to a player who rejoins.
    if (call.Replayed || !call.Require(GameManager::SentByShooter(call), "not the shooter")) return;
    SetAllActive(_strikerElements.at(TurnsSystem::Instance()->CurrentTurnIndex).onStrikeObjects, true);
}

void StrikeController::TurnOffStrikerslements() {
    // Goes through all seats, so it also works once the turn index has moved on.
    for (const StrikerElements& elements : _strikerElements) SetAllActive(elements.onStrikeObjects, false);
}

}  // namespace Pelvar
