#include "game/store/purchase/PaymentSheet.h"

#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/text/Translation.h"
#include "records/FindBy.h"
#include "records/Prices.h"

namespace Pelvar {
namespace {

/// What the player is paying for, in words, as an app store names its products; the id when the game data
/// does not know it.
std::string ProductName(const std::string& productId) {
    const GameData& data = GameStatics::Data();
    if (data.FindOfferWithId(productId)) return Translation::Get("Payment-Offer");
    const PurchaseBase* pack = data.FindIAPWithId(productId);
    const std::string kind = base::ToLower(pack ? pack->ItemId : productId);
    if (pack && FindBy(data.VIPPurchases, &PurchaseBase::ProductId, productId))
        return Translation::Format("Payment-VIP", Extensions::ToDaysFormat(pack->Amount, false));
    if (pack && pack->ItemId == "Coin") {
        const auto amount = static_cast<const InAppPurchase*>(pack)->DiscountedAmount();
        return Translation::Format("Payment-Coins", Extensions::ToFullFormat(amount));
    }
    if (pack && kind.find("friends_limit") != std::string::npos)
        return Translation::Format("Payment-FriendsLimit", pack->Amount);
    if (kind.find("change_name") != std::string::npos) return Translation::Get("Payment-NameChange");
    if (kind.find("remove_ads") != std::string::npos) return Translation::Get("Payment-RemoveAds");
    return productId;
}

}  // namespace

REGISTER_COMPONENT(PaymentSheet);

void PaymentSheet::Awake() {
    InstancerPersistant::Awake();
    if (!IsInstance()) return;
    hosted::PaymentRequested().Add(*this, [this](const auto& request) { Show(request); });
    _pay->OnClick.Add(*this, [this] { Answer(hosted::PaymentAnswer::Pay); });
    _cancel->OnClick.Add(*this, [this] { Answer(hosted::PaymentAnswer::Cancel); });
    _decline->OnClick.Add(*this, [this] { Answer(hosted::PaymentAnswer::Decline); });
}

void PaymentSheet::Update() {
    // The sheet is not the game's, so it takes the back key even while the game has that locked.
    if (_request && Input::BackReleased()) Answer(hosted::PaymentAnswer::Cancel);
}

void PaymentSheet::Show(const hosted::PaymentRequest& request) {
    if (_request) Call(_request->Answer, hosted::PaymentAnswer::Cancel);
    _request = request;
    _backLock.Take(TypeName());

    _holder->SetActive(true);
    _product->SetText(ProductName(request.Item.Id));
    _price->SetText(PriceText({request.Item.LocalizedPrice, request.Item.IsoCurrencyCode}));
    _body->SetLocalScale(0.9f);
    Tweens::Scale(*_body, 1, 0.15f);
}

void PaymentSheet::Answer(hosted::PaymentAnswer answer) {
    if (!_request) return;
    Call(std::exchange(_request, std::nullopt)->Answer, answer);
    _holder->SetActive(false);
    // Next frame, or the same key press would also reach the screen beneath.
    Dispatcher::Enqueue(*this, [this] {
        if (!_request) _backLock.Release();
    });
}

}  // namespace Pelvar
