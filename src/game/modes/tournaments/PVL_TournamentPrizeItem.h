/*
 * Holds five alternative blocks in one row layout, of which a setter leaves one active. The caller
 * picks the setter by the prize's kind and passes the catalogue entry that supplies the sprites.
 */
#pragma once

#include "engine/gui/Widgets.h"

namespace Pelvar {

// The setters take these by reference, so the header needs no more than their names.
struct StrikerStats;
struct PucksStats;
struct GiftStats;

/// One prize of the prize panel. Each setter shows its own block and hides the others.
class PVL_TournamentPrizeItem final : public Component {
public:
    void SetVIP(int days);
    void SetCoins(int coins);
    void SetStriker(int days, const StrikerStats& striker);
    void SetPucks(int days, const PucksStats& pucks);
    void SetGift(int days, const GiftStats& gift);

private:
    // Takes a reference, so there is always a block to show.
    void ShowOnly(const Node& block);

    Element<Node> VIPItem{this, "PrizeVip"};
    Element<Label> VIPAmount{this, "PrizeVipAmount"};
    Element<Node> CoinsItem{this, "PrizeCoins"};
    Element<Label> CoinsAmount{this, "PrizeCoinsAmount"};
    Element<Node> StrikerItem{this, "PrizeStriker"};
    Element<Image> StrikerImage{this, "PrizeStrikerImage"};
    // Tinted with the striker's highlight colour; its sprite stays as the layout has it.
    Element<Image> StrikerHighlightImage{this, "PrizeStrikerHighlight"};
    Element<Label> StrikerAmount{this, "PrizeStrikerAmount"};
    Element<Node> PuckItem{this, "PrizePucks"};
    // A puck prize is a set: three sprites from one PucksStats entry, under a single amount.
    Element<Image> RedPuckImage{this, "PrizeRedPuck"};
    Element<Image> WhitePuckImage{this, "PrizeWhitePuck"};
    Element<Image> BlackPuckImage{this, "PrizeBlackPuck"};
    Element<Label> PuckAmount{this, "PrizePucksAmount"};
    Element<Node> GiftItem{this, "PrizeGift"};
    Element<Image> GiftImage{this, "PrizeGiftImage"};
    Element<Label> GiftAmount{this, "PrizeGiftAmount"};
};

}  // namespace Pelvar
