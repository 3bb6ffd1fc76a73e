#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/store/offers/MergedOffer.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// The special offer that pops up on the home screen:
/// `PVL_LevelThreeParent::Instance()->OffersPanel->Show(...)`. A repeatable offer counts down and closes at
/// its end.
class PVL_OffersPanel : public PVL_LevelThreePanel {
public:
    static constexpr Vec2 DefaultSmallSizeDelta{410, 220};
    static constexpr Vec2 DefaultSizeDelta{400, 272};

    Element<Node> DefaultObjects{this, "OfferDefault"};
    Element<Node> ImagedObjects{this, "OfferImaged"};
    Element<GradientEffect> Backdrop{this, "OfferBackdrop"};
    Element<Image> ThemeImage{this, "OfferTheme"};
    Element<GradientEffect> ThemeGradient{this, "OfferTheme"};
    Element<Image> OfferImage{this, "OfferPicture"};
    Element<Label> OfferTitle{this, "OfferTitle"};
    Element<Node> OneTimeTitle{this, "OfferOneTime"};
    Element<Label> Timer{this, "OfferTimer"};
    Element<Node> ImagedOneTimeTitle{this, "OfferImagedOneTime"};
    Element<Label> ImagedTimer{this, "OfferImagedTimer"};
    Element<Label> Price{this, "OfferPrice"};
    Element<Node> VIPItem{this, "OfferVIP"};
    Element<Label> VIPAmount{this, "OfferVIPAmount"};
    Element<Node> PlusIcon{this, "OfferPlus"};
    Element<Node> CoinsItem{this, "OfferCoins"};
    Element<Label> CoinsAmount{this, "OfferCoinsAmount"};
    Element<Button> BuyButton{this, "OfferBuy"};
    Element<Button> CancelButton{this, "OfferCancel"};
    Element<Node> ValueBadge{this, "OfferValue"};
    Element<Label> ValueText{this, "OfferValueText"};

    /// Opens it, or changes what it shows if it is open. An offer shown as pictures that lacks them does not
    /// open; while another screen locks the back key, it opens once the lock is released.
    void Show(const MergedOffer& offer, JDateTime endDate);
    /// However it closes, its back handler goes with it.
    void Hide();
    const MergedOffer* Offer() const { return offer ? &*offer : nullptr; }

    void Awake() override;

private:
    void Fill();
    void BuyOffer();
    Step Countdown(Label& timer);

    std::optional<MergedOffer> offer;
    JDateTime offerEndDate;
    bool imaged = false;
    Job countdown;
    Job waiting;
};

}  // namespace Pelvar
