#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/store/offers/MergedOffer.h"

namespace Pelvar {

/// The card of one special offer, such as the store's featured one. Fill it with `SetOffer` before it is
/// switched on: a card that finds its offer over, bought or without its pictures takes itself away.
class PVL_SmallOffer : public Component {
public:
    Element<Node> DefaultObjects{this, "SmallOfferDefault"};
    Element<Node> ImagedObjects{this, "SmallOfferImaged"};
    Element<Image> PriceBackImage{this, "SmallOfferPriceBack"};
    Element<Image> ThemeImage{this, "SmallOfferTheme"};
    Element<GradientEffect> ThemeGradient{this, "SmallOfferTheme"};
    Element<Image> OfferImage{this, "SmallOfferPicture"};
    Element<Node> VIPItem{this, "SmallOfferVIP"};
    Element<Label> VIPAmount{this, "SmallOfferVIPAmount"};
    Element<Node> PlusIcon{this, "SmallOfferPlus"};
    Element<Node> CoinsItem{this, "SmallOfferCoins"};
    Element<Label> CoinsAmount{this, "SmallOfferCoinsAmount"};
    Element<Label> Price{this, "SmallOfferPrice"};
    Element<Button> BuyButton{this, "SmallOfferBuy"};
    Element<Label> TimeLeft{this, "SmallOfferTimeLeft"};
    Element<Label> ImagedTimeLeft{this, "SmallOfferImagedTimeLeft"};
    Element<Node> ValueBadge{this, "SmallOfferValue"};
    Element<Label> ValueText{this, "SmallOfferValueText"};

    void SetOffer(const MergedOffer& offer, JDateTime endDate);
    const MergedOffer* Offer() const { return offer ? &*offer : nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Showable() const;
    /// The store's featured card is only switched off, to be filled again; any other card goes for good.
    void Remove();
    void BuyOffer();
    Step Countdown(Label& timer);

    std::optional<MergedOffer> offer;
    JDateTime offerEndDate;
    bool imaged = false;
    Job countdown;
};

}  // namespace Pelvar
