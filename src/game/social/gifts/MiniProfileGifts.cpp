/*
 * Fills the gifts tab for one player and plays the wrapping of a gift that went out. Reset puts
 * the nodes back, rebuilds the pack cards and turns the VIP list on. The coin gift goes through
 * GiftingSystem and a pack through Purchaser; both end in SelectPackage, which puts a blank in the
 * card's place and starts Wrap. Wrap leaves nodes moved, faded and inactive, so Reset has to run
 * before the tab is used again.
 */
#include "game/social/gifts/MiniProfileGifts.h"

#include <algorithm>

#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/social/gifts/GiftingSystem.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/shop/PVL_CoinsPackage.h"
#include "game/store/vip/PVL_VIPPackge.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/Prices.h"

namespace Pelvar {

REGISTER_COMPONENT(MiniProfileGifts);

namespace {

using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;
using Status = GiftingSystem::SendGiftStatus;

// Sorts its own copy, so the list in GameStatics keeps its order. The sort is stable: packs with
// an equal Order stay as they came.
template <class Pack>
std::vector<Pack> Ordered(std::vector<Pack> packs) {
    const bool descending = RemoteValues::IAPOrderAscending;
    std::ranges::stable_sort(
        packs, {}, [descending](const Pack& pack) { return descending ? -pack.Order : pack.Order; });
    return packs;
}

void ShowLimit(std::string_view messageKey) {
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle("")
        .SetMessage(Translation::GetRaw(messageKey))
        .OnSubmit(Translation::Get("Close"))
        .Show();
}

}  // namespace

void MiniProfileGifts::Reset(const std::string& userId) {
    _userId = userId;
    // The job and the tweens stop before anything is put back: a wrapping still running would go
    // on fading the lists and carrying the card off for the new player.
    _wrapping.Stop();
    Tweens::Kill(*ListCanvasGroup);
    Tweens::Kill(*BoxCanvasGroup);
    ListCanvasGroup->SetAlpha(1);
    ListCanvasGroup->GetNode().SetActive(true);
    BoxCanvasGroup->SetAlpha(0);
    BoxCanvasGroup->GetNode().SetActive(false);
    VIPBlankListElement->SetActive(false);
    BlankListElement->SetActive(false);

    // The button may come back from the box, shrunk and anchored at its middle.
    Node& button = *InGameGiftButton;
    Tweens::Kill(button);
    InGameGiftPress->SetInteractable(true);
    // The exchange empties the placement, so a later Reset with no coin gift in between leaves the
    // button where it is. The parent comes first, because anchors and position are relative to it.
    if (const auto placement = std::exchange(_giftButtonPlacement, std::nullopt)) {
        button.SetParent(CoinsContent.operator->());
        button.SetAnchors(placement->AnchorMin, placement->AnchorMax);
        button.SetPivot(placement->Pivot);
        button.SetAnchoredPosition(placement->AnchoredPosition);
        button.SetSizeDelta(placement->SizeDelta);
    }
    button.SetAsFirstSibling();

    // Sets the pose that Wrap starts from: the lid clear and 80 up, to drop to 0, and the look at
    // 20, to slide to -200. A leftover tween would pull the parts out of it.
    for (Node* part :
         {Box.Look.operator->(), &Box.Lid->GetNode(), &Box.Glow->GetNode(), &Box.BackFilled->GetNode()}) {
        Tweens::Kill(*part);
    }
    Box.Look->SetAnchoredPosition({0, 20});
    Box.Glow->SetAlpha(0);
    Box.BackFilled->SetAlpha(0);
    Box.Lid->SetAlpha(0);
    Box.Lid->GetNode().SetAnchoredPosition({0, 80});

    BuildPackLists();

    button.SetActive(GiftingSystem::CanSend(userId));
    // Arabic canvases mirror themselves already; a flip of its own would turn the button's text round.
    button.SetLocalScale(1);
    InGameGiftPress->OnClick.Replace(*this, [this] { SendCoinGift(); });
    VIPToggle->OnValueChanged.Replace(*this, [this](bool on) { ChangeTab(on); });
    CoinsToggle->OnValueChanged.Replace(*this, [this](bool on) { ChangeTab(on); });
    VIPToggle->SetIsOn(true);
    ChangeTab(true);
}

void MiniProfileGifts::BuildPackLists() {
    InGameGiftAmount->SetText(Extensions::ToKFormat(GameStatics::Data().GiftData.GiftAmount));
    // A given card has left its list for the box, but its reference is still here, so it is
    // destroyed with the rest. The coin gift button is not among them, which is why Reset carries
    // it back.
    for (const Ref<PVL_CoinsPackage>& card : _coinsPackageElements) {
        if (card) card->GetNode().Destroy();
    }
    for (const Ref<PVL_VIPPackge>& card : _vipPackageElements) {
        if (card) card->GetNode().Destroy();
    }
    _coinsPackageElements.clear();
    _vipPackageElements.clear();

    const GameStatics& statics = *GameStatics::Instance();
    _inAppPurchases = Ordered(GameStatics::Data().InAppPurchases);
    for (const InAppPurchase& pack : _inAppPurchases) {
        const auto storePrice = statics.StorePriceOf(pack.ProductId);
        if (!storePrice || !pack.Active) continue;
        auto& card = Layout::Instantiate<PVL_CoinsPackage>("store/coin-pack", *CoinsContent);
        card.GetNode().Name = "GiftPack-" + pack.ProductId;
        card.SetInAppPurchaseStats(pack);
        card.Price->SetText(PriceText(pack.Price, storePrice, RemoteValues::LocalizedCurrency));
        // The id is captured by value, since the pack belongs to a list that the next build
        // replaces.
        card.ButtonCallback = Guard([this, id = pack.ProductId, &card] { GiftPack(id, card.GetNode()); });
        _coinsPackageElements.emplace_back(&card);
    }
    _vipPurchases = Ordered(GameStatics::Data().VIPPurchases);
    for (const VIPPurchase& pack : _vipPurchases) {
        const auto storePrice = statics.StorePriceOf(pack.ProductId);
        if (!storePrice || !pack.Active) continue;
        auto& card = Layout::Instantiate<PVL_VIPPackge>("store/vip-pack", *VIPContent);
        card.GetNode().Name = "GiftPack-" + pack.ProductId;
        card.GetNode().SetAsLastSibling();
        card.SetPackageStats(pack);
        card.Price->SetText(PriceText(pack.Price, storePrice, RemoteValues::LocalizedCurrency));
        card.ButtonCallback = Guard([this, id = pack.ProductId, &card] { GiftPack(id, card.GetNode()); });
        _vipPackageElements.emplace_back(&card);
    }
}

void MiniProfileGifts::ChangeTab(bool value) {
    if (!value) return;
    VIPContent->SetActive(VIPToggle->IsOn());
    CoinsContent->SetActive(CoinsToggle->IsOn());
    Scroll->SetVerticalPosition(1);
}

void MiniProfileGifts::SendCoinGift() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    GenericPopUp::ShowLoading(0.85f);
    GiftingSystem::SendGift(
        _userId, Guard([this](Status status) {
            GenericPopUp::HideLoading();
            switch (status) {
                case Status::Success: return SelectPackage(*InGameGiftButton);
                case Status::AlreadySent: return ShowLimit("Reached-Gifts-Daily-User-Limit-Message");
                case Status::ReachedDailyLimit: return ShowLimit("Reached-Gifts-Daily-Limit-Message");
                case Status::ReceiverUnavailable:
                    return FeedbackManager::Instance()->ShowFaliure(
                        Feedback::FeedbackType::Fail, Translation::Get("Gift-Receiver-Unavailable"), true);
                case Status::Faulted:
                    return FeedbackManager::Instance()->ShowFaliure(
                        Feedback::FeedbackType::Fail, Translation::Get("General-Error-Occurred-Title"), true);
                default: return;
            }
        }));
}

void MiniProfileGifts::GiftPack(const std::string& productId, Node& card) {
    GenericPopUp::ShowLoading(0.85f);
    Purchaser& purchaser = *Purchaser::Instance();
    // The server raises the friendship score with the pack.
    purchaser.SuccessfulPurchaseCallback = Guard([this, package = Ref<Node>(&card)] {
        GenericPopUp::HideLoading();
        // A Reset during the purchase destroys the card; the Ref is then empty and just the
        // wrapping is left out.
        if (package) SelectPackage(*package);
    });
    purchaser.OtherPlayerId = _userId;
    purchaser.BuyProductID(productId);
}

void MiniProfileGifts::SelectPackage(Node& package) {
    _backLock.Take(TypeName());
    if (&package == InGameGiftButton.operator->()) {
        _giftButtonPlacement = Placement{package.AnchorMin(), package.AnchorMax(), package.Pivot(),
                                         package.AnchoredPosition(), package.SizeDelta()};
    }
    // The blank fills the gap in the list, and Wrap reads from it where the card started. It is
    // placed while the card still has its old parent and index.
    Node& spacer = CoinsContent->ActiveSelf() ? *BlankListElement : *VIPBlankListElement;
    spacer.SetParent(package.Parent());
    spacer.SetSiblingIndex(package.SiblingIndex());
    spacer.SetActive(true);
    package.SetParent(BoxCanvasGroup->GetNode().Parent(), true);
    // Keeps the travelling card from being pressed and given again. Reset makes the coin gift
    // button pressable once more.
    for (Button* button : package.GetAllInChildren<Button>()) button->SetInteractable(false);
    _wrapping = StartStep(Wrap(&package, &spacer));
}

// Counted from the end of the two frames: the lists are gone at 0.5 s and the card has moved at
// 1.0; the box appears at 1.5; the card shrinks into it from 3.0 to 3.5; the lid drops from 5.0 to
// 5.45; the message shows at 6.0 and the tab closes at 6.5. A longer tween needs a longer wait
// after it.
Step MiniProfileGifts::Wrap(Ref<Node> package, Ref<Node> spacer) {
    const auto ease = AnimationCurves::ACCELERATE_EASE();
    // Gives the layout time to place the blank, whose position is read below.
    co_await Frames(2);
    const Vec2 size = package->Size();
    package->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    package->SetSizeDelta(size);
    package->SetPosition(spacer->Position());
    Tweens::Fade(*ListCanvasGroup, 0, 0.5f).SetEase(ease).OnComplete(*this, [this, package] {
        if (package) Tweens::AnchorMove(*package, {0, 90}, 0.5f).SetEase(AnimationCurves::ACCELERATE_EASE());
        ListCanvasGroup->GetNode().SetActive(false);
    });
    co_await Seconds(1.5);
    BoxCanvasGroup->GetNode().SetActive(true);
    Tweens::Fade(*BoxCanvasGroup, 1, 0.5f).SetEase(ease);
    co_await Seconds(1.5);
    package->SetParent(Box.Slot.operator->(), true);
    Tweens::AnchorMove(*package, {0, 0}, 0.5f).SetEase(ease);
    Tweens::Scale(*package, 0, 0.5f).SetEase(ease);
    // A delay of 0.25 s and a fade of 0.25 s end together with the card's shrinking at 0.5 s, so
    // the box looks full just as the card is gone.
    Tweens::Fade(*Box.BackFilled, 1, 0.25f).SetDelay(0.25f).SetEase(ease);
    Tweens::Fade(*Box.Glow, 1, 0.25f).SetDelay(0.25f).SetEase(ease);
    co_await Seconds(2);
    Tweens::Fade(*Box.Glow, 0, 0.3f);
    Tweens::Fade(*Box.Lid, 1, 0.2f);
    Tweens::AnchorMoveY(Box.Lid->GetNode(), 0, 0.45f);
    co_await Seconds(1);
    FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success, Translation::Get("Gift-Sent"),
                                             true);
    Tweens::AnchorMoveY(*Box.Look, -200, 0.5f).SetEase(ease).OnComplete(*this, [this] {
        // The lock goes first, so that it does not hold up the step back that closes the tab.
        _backLock.Release();
        BackManager::Instance().Back();
    });
}

}  // namespace Pelvar
