/*
 * Offers three powder bottles for coins, one on each card. `Show` fills the cards from the game
 * data and opens the panel, and `Fill` dims and disables a bottle the player cannot pay for. A
 * click on a card closes the panel and passes its bottle to `ItemPurchase`.
 */
#include "game/store/powder/PVL_OutOfPowder.h"

#include "engine/gui/Graphic.h"
#include "engine/gui/Widgets.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float Dimmed = 0.5f;

bool CanPay(float price) {
    return static_cast<float>(PelvarPlayer::LocalStats().Coins) > price;
}

// Sets a plain grey of 1 or 0.5 on the graphics but keeps the alpha of each, so see-through parts
// stay so.
void Tint(const Node& graphics, bool lit) {
    const float shade = lit ? 1 : Dimmed;
    for (Graphic* graphic : graphics.GetAllInChildren<Graphic>(true))
        graphic->SetColor({shade, shade, shade, graphic->Alpha()});
}

}  // namespace

REGISTER_COMPONENT(PVL_OutOfPowder);

void PVL_OutOfPowder::Awake() {
    // Added once here because this button does the same thing at every opening; the cards' buttons
    // are replaced in `Fill`, since their bottles can change.
    ContinueButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    SetBackButton();
}

void PVL_OutOfPowder::Show() {
    const auto& bottles = GameStatics::Data().Items.PowderBottles;
    // The size is tested first, because the first bottle is read in the same condition. That
    // bottle stands for the cheapest, so the list must begin with it.
    if (bottles.size() < 3 || static_cast<float>(PelvarPlayer::LocalStats().Coins) < bottles[0].Price) return;
    Fill(SmallPackage, bottles[0]);
    Fill(MediumPackage, bottles[1]);
    Fill(LargePackage, bottles[2]);
    ShowWithBack({}, [] { PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyPowder); });
}

void PVL_OutOfPowder::Fill(PowderPackage& package, const PowderBottleItem& bottle) {
    package.Amount->SetText("x" + Extensions::ToKFormat(bottle.UseCount));
    package.Price->SetText(Extensions::ToKFormat(static_cast<std::int64_t>(bottle.Price)));
    const bool affordable = CanPay(bottle.Price);
    package.Button->SetInteractable(affordable);
    Tint(*package.Graphics, affordable);
    package.Button->OnClick.Replace(*this, [bottle] {
        // Runs long after `Fill` has returned, so the handler holds its own copy of the bottle.
        BackManager::Instance().Back();
        Buy(bottle);
    });
}

void PVL_OutOfPowder::Buy(const PowderBottleItem& bottle) {
    ItemPurchase::BuyPowder(bottle);
}

}  // namespace Pelvar
