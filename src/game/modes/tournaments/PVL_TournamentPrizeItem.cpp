/*
 * Fills one prize row with a picture and an amount. Each setter first calls ShowOnly with its own
 * block, then writes that block's widgets; the four timed prizes share one wording for days, while
 * coins are shortened as a number.
 */
#include "game/modes/tournaments/PVL_TournamentPrizeItem.h"

#include "game/foundation/Extensions.h"
#include "game/foundation/Unlockables.h"
#include "game/modes/tournaments/TournamentPrizeTiers.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_TournamentPrizeItem);

// Blocks are told apart by address, so the argument must be one of these five nodes; any other
// would hide them all. A new kind of prize needs its block in this list, or it would stay visible
// beside the others.
void PVL_TournamentPrizeItem::ShowOnly(const Node& block) {
    for (Node* each : {VIPItem.Get(), CoinsItem.Get(), StrikerItem.Get(), PuckItem.Get(), GiftItem.Get()}) {
        each->SetActive(each == &block);
    }
}

void PVL_TournamentPrizeItem::SetVIP(int days) {
    ShowOnly(*VIPItem);
    VIPAmount->SetText(TournamentPrizeTiers::DaysOf(days));
}

void PVL_TournamentPrizeItem::SetCoins(int coins) {
    ShowOnly(*CoinsItem);
    CoinsAmount->SetText(Extensions::ToKFormat(coins));
}

void PVL_TournamentPrizeItem::SetStriker(int days, const StrikerStats& striker) {
    ShowOnly(*StrikerItem);
    StrikerImage->SetSprite(striker.Sprite);
    StrikerHighlightImage->SetColor(striker.HighlightColor);
    StrikerAmount->SetText(TournamentPrizeTiers::DaysOf(days));
}

void PVL_TournamentPrizeItem::SetPucks(int days, const PucksStats& pucks) {
    ShowOnly(*PuckItem);
    RedPuckImage->SetSprite(pucks.RedSprite);
    WhitePuckImage->SetSprite(pucks.WhiteSprite);
    BlackPuckImage->SetSprite(pucks.BlackSprite);
    PuckAmount->SetText(TournamentPrizeTiers::DaysOf(days));
}

void PVL_TournamentPrizeItem::SetGift(int days, const GiftStats& gift) {
    ShowOnly(*GiftItem);
    GiftImage->SetSprite(gift.Sprite);
    GiftAmount->SetText(TournamentPrizeTiers::DaysOf(days));
}

}  // namespace Pelvar
