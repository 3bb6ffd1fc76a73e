/*
 * Runs the popup for one special offer, from waiting for the back key to counting down to its end.
 * `Show` keeps its own copy of the offer, fills either the picture layout or the default one, and
 * wires the buttons when the panel opens. Two jobs may run: one waits to open the panel, the other
 * refreshes the timer and hides the panel at the end date. `Show` stops the old job before
 * starting a new one, so an earlier offer cannot come back over a later one.
 */
#include "game/store/offers/PVL_OffersPanel.h"

#include "game/store/offers/OfferSale.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_OffersPanel);

namespace {

/// Runs on the popup layer, which stays active while the offer is closed.
Step ShowOnceBackIsFree(Ref<PVL_OffersPanel> panel, MergedOffer offer, JDateTime endDate) {
    // The wait can last many frames, so the offer and date are held by value and the panel is
    // checked again afterwards.
    co_await Until([] { return BackManager::CanBackLocker() == 0; });
    if (panel) panel->Show(offer, endDate);
}

}  // namespace

void PVL_OffersPanel::Awake() {
    SetBackButton();
}

void PVL_OffersPanel::Show(const MergedOffer& shown, JDateTime endDate) {
    // A newer call replaces an offer still waiting to open.
    waiting.Stop();
    // The offer closes through the back key; over a screen that locks it, it could not be closed at all.
    const bool open = GetNode().ActiveSelf();
    if (!open && BackManager::CanBackLocker() > 0) {
        if (const auto layer = PVL_LevelThreeParent::Instance())
            waiting = layer->StartStep(ShowOnceBackIsFree(this, shown, endDate));
        return;
    }
    offer = shown;
    offerEndDate = endDate;
    imaged = shown.UseImage;
    Fill();
    if (!open && !offer->CanShow()) return;
    if (!open) {
        ShowWithBack(Guard([this] { Hide(); }));
        // Replaced at each opening rather than added, so reopening the panel does not leave a
        // second purchase on one click.
        BuyButton->OnClick.Replace(*this, [this] { BuyOffer(); });
        CancelButton->OnClick.Replace(*this, [] { BackManager::Instance().Back(); });
    }
    // The old countdown may be writing to the other layout's label, so it is stopped even when the
    // panel was already open. A one-time offer gets no new one.
    countdown.Stop();
    if (!offer->IsOneTime)
        countdown = StartStep(Countdown(offer->IsReady() && imaged ? *ImagedTimer : *Timer));
}

void PVL_OffersPanel::Fill() {
    // A picture offer that is not ready falls back to the default layout.
    const bool showPicture = imaged && offer->IsReady();
    DefaultObjects->SetActive(!showPicture);
    ImagedObjects->SetActive(showPicture);
    if (showPicture) {
        // The width is fixed and the height follows the picture: with an aspect ratio of 0.5, 400
        // wide gives 200 high.
        ImagedObjects->SetSize({DefaultSizeDelta.x, DefaultSizeDelta.x * offer->AspectRatio});
        ImagedOneTimeTitle->SetActive(offer->IsOneTime);
        ImagedTimer->GetNode().SetActive(!offer->IsOneTime);
        OfferImage->SetSprite(offer->OfferSprite);
    } else {
        OneTimeTitle->SetActive(offer->IsOneTime);
        Timer->GetNode().SetActive(!offer->IsOneTime);
        // Worked on as a copy, so the stored offer keeps its titles as they came. The second
        // title, if there is one, is the one prepared for right-to-left display.
        std::vector<std::string> titles = offer->TitleStrings;
        if (titles.size() > 1) titles[1] = StringExtension::FixRtlLetters(titles[1]);
        if (titles.empty()) titles = {""};
        LanguageSelector::ShowTexts(*OfferTitle, titles);
        OfferSale::ShowContents(
            {*VIPItem, *VIPAmount, *PlusIcon, *CoinsItem, *CoinsAmount, *ValueBadge, *ValueText}, *offer);
        ThemeImage->SetColor(offer->BackgroundColor2());
        ThemeGradient->From = Color::White();
        ThemeGradient->To = offer->BackgroundColor2();
    }
    Backdrop->From = offer->BackgroundColor1();
    Backdrop->To = offer->BackgroundColor2();
    Price->SetText(OfferSale::PriceOf(*offer));
    Label& timer = showPicture ? *ImagedTimer : *Timer;
    if (!offer->IsOneTime) timer.SetUnshapedText(OfferSale::TimeLeft(offerEndDate));
}

void PVL_OffersPanel::Hide() {
    countdown.Stop();
    BackManager::ConsumeBackOf(*this);
    PVL_LevelThreePanel::Hide();
}

void PVL_OffersPanel::BuyOffer() {
    if (offer) OfferSale::Buy(*offer);
}

Step PVL_OffersPanel::Countdown(Label& timer) {
    for (;;) {
        // Checked before the first wait, so an offer that is already over closes at once; the end
        // moment itself counts as over.
        if (!(JDateTime::Now() < offerEndDate)) {
            Hide();
            co_return;
        }
        timer.SetUnshapedText(OfferSale::TimeLeft(offerEndDate));
        co_await RealSeconds(1);
    }
}

}  // namespace Pelvar
