/*
 * Fills a panel that offers more friend places, for coins at a price from the game data or for
 * money through the pack whose id is FriendsLimitPack. Show reads the data and the player's stats
 * afresh, then gives both buttons new click handlers before it opens the panel. A click closes the
 * panel first and then goes to BuyWithCoins or BuyWithMoney. Both are static and work from their
 * argument alone, so they need nothing from the closed panel.
 */
#include "game/store/friends/PVL_ReachedFriendsLimit.h"

#include <algorithm>

#include "engine/gui/Graphic.h"
#include "engine/gui/Widgets.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/services/connection/ConnectivityTest.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "protocol/Items.h"
#include "records/Prices.h"

namespace Pelvar {
namespace {

constexpr float Dimmed = 0.5f;
constexpr const char* FriendsLimitPack = "Friends_Limit";

// Replaces red, green and blue with one shade and keeps the alpha, so unlit graphics become (0.5,
// 0.5, 0.5) and lit ones go back to (1, 1, 1), whatever tint they had before.
void Tint(const Node& graphics, bool lit) {
    const float shade = lit ? 1 : Dimmed;
    for (Graphic* graphic : graphics.GetAllInChildren<Graphic>(true))
        graphic->SetColor({shade, shade, shade, graphic->Alpha()});
}

}  // namespace

REGISTER_COMPONENT(PVL_ReachedFriendsLimit);

void PVL_ReachedFriendsLimit::Awake() {
    CancelButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    SetBackButton();
}

void PVL_ReachedFriendsLimit::Show() {
    const GameData& data = GameStatics::Data();
    const auto pack =
        std::ranges::find(data.InAppPurchases, std::string_view(FriendsLimitPack), &InAppPurchase::ItemId);
    // Both offers must exist. Calling front() on an empty list or reading through the end iterator
    // is undefined, so the panel stays closed if either is missing.
    if (data.Items.FriendsSlots.empty() || pack == data.InAppPurchases.end()) return;
    const FriendsSlotItem& slots = data.Items.FriendsSlots.front();
    const ProfileStats& stats = PelvarPlayer::LocalStats();

    // A limit already above the maximum counts as reached too. The offers are still filled in
    // below, with Packages switched off.
    const bool atMost = stats.FriendsLimit >= FriendsSlotItem::MostFriendsLimit;
    Packages->SetActive(!atMost);
    LimitReached->SetActive(atMost);
    FriendsOverLimit->SetText(base::Format("{0}/{1}", stats.Friends, stats.FriendsLimit));

    // The same price that the server charges.
    const std::int64_t price = slots.PriceAt(stats.FriendsLimit);
    InGameCoinsSlots.Price->SetText(Extensions::ToKFormat(price));
    InGameCoinsSlots.Amount->SetText("+" + std::to_string(slots.FriendsCount));
    const bool affordable = price < stats.Coins;
    InGameCoinsSlots.Button->SetInteractable(affordable);
    Tint(*InGameCoinsSlots.Graphics, affordable);
    // The handler holds its own copy of the item, since it runs after Show has returned. Back()
    // goes first, while this panel is what there is to go back from.
    InGameCoinsSlots.Button->OnClick.Replace(*this, [slots] {
        BackManager::Instance().Back();
        BuyWithCoins(slots);
    });

    IAPSlots.Amount->SetText("+" + std::to_string(pack->Amount));
    IAPSlots.Price->SetText(PriceText(pack->Price, GameStatics::Instance()->StorePriceOf(pack->ProductId),
                                      FirebaseRemoteConfigClient::RemoteConfigValues::LocalizedCurrency));
    IAPSlots.Button->OnClick.Replace(*this, [pack = *pack] {
        BackManager::Instance().Back();
        BuyWithMoney(pack);
    });
    ShowWithBack();
}

void PVL_ReachedFriendsLimit::BuyWithCoins(const FriendsSlotItem& slots) {
    ItemPurchase::Buy(slots.Id, protocol::items::FriendsSlots, [slots](const InventoryItem&) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyPowder);
        ItemPurchase::LogBought(slots.Id, false);
        GenericPopUp::SimpleMessagePopUp()
            .SetMessage(
                Translation::Format("Store-Friends-Bought", Extensions::ToKFormat(slots.FriendsCount)))
            .SetMessageFixRtlLetters(false)
            .SetMessageTextWrap(false)
            .OnSubmit(Translation::Get("Close"))
            .Show();
    });
}

void PVL_ReachedFriendsLimit::BuyWithMoney(const InAppPurchase& pack) {
    GenericPopUp::ShowLoading(0.85f);
    // The callback copies the product id because pack is only a reference and the answer may come
    // later. Loading is already showing by then: the offline branch hides it, and online a
    // successful purchase does.
    ConnectivityTest::CheckInternetConnection([productId = pack.ProductId](bool online) {
        if (!online) {
            GenericPopUp::HideLoading();
            return FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                            Translation::Get("Connection-Issue-Title"));
        }
        Purchaser& purchaser = *Purchaser::Instance();
        purchaser.SuccessfulPurchaseCallback = [] { GenericPopUp::HideLoading(); };
        purchaser.BuyProductID(productId);
    });
}

}  // namespace Pelvar
