/*
 * Fills a grid of gifts and a list of the other players, and throws an owned gift from one seat's
 * panel to another's. Cells and player rows report their choice through callbacks into
 * SelectedGridItem and SelectedPlayerElement, from which UpdateSendButton decides whether sending
 * is possible. SendGift only makes the network call; SendGiftViaRPC checks it and has Throw draw
 * the flight. Start attaches the network view, so it has to run before a gift is sent.
 */
#include "game/overlay/gifts/GiftsManager.h"

#include <vector>

#include <algorithm>

#include "engine/gui/Layout.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/overlay/gifts/PlayerGiftElement.h"
#include "game/overlay/menus/SubMenus.h"
#include "game/store/shop/ItemPurchase.h"
#include "game/store/shop/StoreGridItem.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {
namespace {

using Type = Stats::Type;

constexpr float PanelSeconds = 0.2f;
constexpr float DimmedPanel = 0.5f;
// Used twice, for growing and for settling back, which together fill the one second of FlySeconds.
constexpr float GrowSeconds = 0.5f;
constexpr float FlySeconds = 1;
/// A gift that does not stay fades this long after it was thrown; one that stays moves to its rest.
constexpr float StaySeconds = 3;
constexpr float FadeSeconds = 0.5f;
/// The size of a gift that stays, at rest beside the picture.
constexpr float RestingScale = 0.45f;

bool Owns(const std::string& itemId) {
    return StoreItems::Owned(itemId) != nullptr;
}

// The seat must be valid; SendGiftViaRPC checks both seats before Throw asks for their panels.
PVL_PlayerInfoUI& PanelOf(int seat) {
    return *GameManager::Instance()->PlayerInfoUi.at(seat);
}

void Play(const GiftAudio& audio) {
    if (const auto sounds = PVL_InGameAudioManager::Instance(); sounds && audio.Enabled())
        sounds->PlaySFX(audio.Clip, audio.Delay, audio.Repeat);
}

}  // namespace

REGISTER_COMPONENT(GiftsManager);

void GiftsManager::Start() {
    _view = hosted::NetworkView::Attach(GetNode(), "Gifts");
    _view->On("SendGiftViaRPC", *this, &GiftsManager::SendGiftViaRPC);
    PopulateGifts();
    PopulatePlayers();
    SendGiftButton->SetInteractable(false);
}

void GiftsManager::PopulateGifts() {
    // A copy, so that sorting leaves the shared catalogue as it is. Gifts of equal price keep
    // their catalogue order.
    std::vector<Item> gifts = GameStatics::Data().Items.Gifts;
    std::ranges::stable_sort(gifts, {}, &Item::Price);
    const bool vip = PelvarPlayer::LocalStats().IsVIP();
    for (const Item& item : gifts) {
        const GiftStats* look = GameStatics::AllData().Find<GiftStats>(item.Id);
        // A withdrawn gift is still listed for a player who owns it, but a VIP gift is left out
        // for anyone who is not VIP, owned or not.
        if (!look || (!item.Active && !Owns(item.Id)) || (item.IsVip && !vip)) continue;

        auto& cell = Layout::Instantiate<StoreGridItem>("store/item-cell", *GiftsHolder);
        cell.GetNode().Name = "Gift-" + item.Id;
        if (cell.InstantBuyButton) cell.InstantBuyButton->GetNode().Name = "RentGift-" + item.Id;
        if (cell.InstantSelectButton) cell.InstantSelectButton->GetNode().Name = "SelectGift-" + item.Id;
        cell.SetItemStats(*look);
        cell.SetIsSelected(false);
        const Ref<StoreGridItem> ref = cell;
        cell.SelectionCallback = Guard([this, ref] { Select(*ref); });
        cell.SelectButtonCallback = Guard([this, ref] { Select(*ref); });
        // The item is captured by value because the gifts vector ends with this method; look
        // points into the GameStatics data instead.
        cell.BuyButtonCallback = Guard([this, item, look] { SetRentButton(item, *look); });
    }
    MoveOwnedFirst();
}

void GiftsManager::PopulatePlayers() {
    const auto match = GameManager::Instance();
    // Deselecting runs the row's UnSelectionCallback, which clears SelectedPlayerElement before
    // the rows are destroyed.
    if (SelectedPlayerElement) SelectedPlayerElement->SetSelected(false);
    for (Node* row : PlayersHolder->Children()) row->Destroy();
    std::vector<Ref<PlayerGiftElement>> rows;
    for (int seat = 0; seat < match->SeatCount(); ++seat) {
        if (seat == match->MyIndex()) continue;
        const PVL_PlayerInfoUI& panel = PanelOf(seat);
        auto& row = Layout::Instantiate<PlayerGiftElement>("overlay/gift-player", *PlayersHolder);
        row.GetNode().Name = "GiftSeat" + std::to_string(seat);
        row.PopulatePlayer(seat, panel.PlayerName->Text(), panel);
        const Ref<PlayerGiftElement> ref = row;
        row.SelectionCallback = Guard([this, ref] {
            // With seat 1 chosen and seat 3 tapped, row 1 is deselected and its callback clears
            // the choice; only then is row 3 stored.
            if (SelectedPlayerElement && SelectedPlayerElement != ref)
                SelectedPlayerElement->SetSelected(false);
            SelectedPlayerElement = ref;
            UpdateSendButton();
        });
        row.UnSelectionCallback = Guard([this, ref] {
            // Only the chosen row may clear the choice; deselecting another one leaves it alone.
            if (SelectedPlayerElement == ref) SelectedPlayerElement = nullptr;
            UpdateSendButton();
        });
        rows.push_back(ref);
    }
    NoPlayers->SetActive(rows.empty());
    // With one other player there is nobody else to choose.
    if (rows.size() == 1) rows.front()->SetSelected(true);
    // Needed when there are no rows or several, since then no selection callback has updated the
    // button.
    UpdateSendButton();
}

// A gift that is not owned is remembered as chosen but not marked. If it is then rented,
// RefreshGridItems marks it and the send button can come on.
void GiftsManager::Select(StoreGridItem& cell) {
    if (SelectedGridItem && SelectedGridItem.Get() != &cell) SelectedGridItem->SetIsSelected(false);
    SelectedGridItem = cell;
    cell.SetIsSelected(Owns(cell.ItemId));
    UpdateSendButton();
}

void GiftsManager::UnSelect() {
    if (SelectedGridItem) SelectedGridItem->SetIsSelected(false);
    SelectedGridItem = nullptr;
    // The row's own callback clears SelectedPlayerElement; a cell has no such callback, so
    // SelectedGridItem is cleared by hand above.
    if (SelectedPlayerElement) SelectedPlayerElement->SetSelected(false);
    UpdateSendButton();
}

void GiftsManager::UpdateSendButton() {
    // Only an owned gift is thrown, whoever is chosen.
    const bool ready = SelectedGridItem && Owns(SelectedGridItem->ItemId) && SelectedPlayerElement;
    SendGiftButton->SetInteractable(ready);
    // This runs after every change of choice, so the handler is replaced; adding one each time
    // would send the gift several times per press.
    SendGiftButton->OnClick.Replace(*this, [this] {
        // Checked again at the press, as the choice or the ownership may have changed since the
        // button was enabled.
        if (!SelectedGridItem || !SelectedPlayerElement || !Owns(SelectedGridItem->ItemId)) return;
        SendGift(SelectedGridItem->ItemId, GameManager::Instance()->MyIndex(), SelectedPlayerElement->Index);
    });
}

// The order inside both groups is kept: prices 10, 20, 30, 40 with 20 and 40 owned become 20, 40,
// 10, 30. A gift rented later joins the end of the owned group, whatever its price.
void GiftsManager::MoveOwnedFirst() const {
    std::vector<Node*> cells = GiftsHolder->Children();
    std::ranges::stable_partition(cells, [](Node* child) {
        const StoreGridItem* cell = child->Get<StoreGridItem>();
        return cell && Owns(cell->ItemId);
    });
    // Positions are given out from 0 upwards, so a placed cell is not pushed along by the next
    // one.
    for (int position = 0; Node * child : cells) child->SetSiblingIndex(position++);
}

// The cells are kept, not rebuilt, so the chosen cell and the callbacks stay valid. Gifts that
// PopulateGifts left out are not added here.
void GiftsManager::RefreshGridItems() {
    for (Node* child : GiftsHolder->Children()) {
        StoreGridItem* cell = child->Get<StoreGridItem>();
        if (!cell || !cell->ItemStats()) continue;
        cell->SetItemStats(*cell->ItemStats());
        cell->SetIsSelected(cell == SelectedGridItem.Get() && Owns(cell->ItemId));
    }
    MoveOwnedFirst();
    UpdateSendButton();
}

void GiftsManager::SetRentButton(const Item& item, const GiftStats& look) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    ItemPurchase::OfferRent(item.Price, look, Type::Gift, item.IsPermanent(),
                            Guard([this, id = item.Id](const InventoryItem&) {
                                PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
                                ItemPurchase::LogBought(id, true);
                                MatchInHand::Instance()->RefreshPlayerCustomProperties();
                                RefreshGridItems();
                                GenericPopUp::ShowMessage("Rent-Success-Title", "Rent-Success-Message");
                            }));
}

void GiftsManager::SendGift(const std::string& giftId, int giver, int receiver) {
    // The call goes out before UnSelect clears the choice that the id and the receiver came from.
    _view->Call("SendGiftViaRPC", hosted::CallTarget::All, giftId, giver, receiver);
    UnSelect();
    if (const auto menus = SubMenus::Instance()) menus->CloseMenuHolder();
}

void GiftsManager::SendGiftViaRPC(const std::string& giftId, int giver, int receiver,
                                  const hosted::CallInfo& call) {
    const auto match = GameManager::Instance();
    // The seats are checked before anything is looked up by them.
    if (!call.Require(match->IsSeat(giver) && match->IsSeat(receiver), "no such seat")) return;
    if (!call.Require(GameManager::SentBySeat(giver, call), "not the sender's seat")) return;
    // A gift that this device does not know is left out here alone.
    const GiftStats* look = GameStatics::AllData().Find<GiftStats>(giftId);
    if (!look) return;
    Throw(*look, giver, receiver);
}

void GiftsManager::Throw(const GiftStats& look, int giver, int receiver) const {
    PVL_PlayerInfoUI& from = PanelOf(giver);
    PVL_PlayerInfoUI& to = PanelOf(receiver);
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    Tweens::Fade(*from.CanvasGroup, 1, PanelSeconds).SetEase(ease);
    Tweens::Fade(*to.CanvasGroup, 1, PanelSeconds).SetEase(ease);

    Node& landing = *to.GiftPosition;
    // A gift that stays replaces whatever lies at the landing place; one that does not stay leaves
    // an earlier gift there.
    if (look.Permanent) {
        for (Node* held : landing.Children()) held->Destroy();
    }
    const std::string layout = look.Prefab.empty() ? "overlay/thrown-gift" : look.Prefab;
    Node& gift = Layout::Instantiate(layout, landing);
    gift.Name = "ThrownGift-" + look.Id;
    // Only the shared layout needs the picture filled in; a gift with its own prefab keeps what
    // that prefab shows.
    if (auto* picture = gift.Get<Image>(); picture && look.Prefab.empty()) picture->SetSprite(look.Sprite);
    // On a mirrored panel the landing node has a negative x scale. A side of -1 cancels it (-1 *
    // -1 = 1), so a gift with a direction is not drawn backwards.
    const float side = look.HasOrientation && landing.LocalScale().x < 0 ? -1.0f : 1.0f;
    gift.SetLocalScale({side, 1});
    gift.SetLocalRotation(0);
    // The gift is a child of the receiver's landing node but starts at the giver's place, so
    // moving it to local zero carries it across the table.
    gift.SetPosition(from.GiftPosition->Position());
    CanvasGroup& group = gift.GetOrAdd<CanvasGroup>();
    group.SetAlpha(0);
    Play(look.ThrowAudio);

    // In the first half second the gift fades in and grows to 1.5, in the second it shrinks back
    // to 1. It lands at one second, when the landing sound plays.
    Sequence(gift)
        .Insert(0, Tweens::Fade(group, 1, GrowSeconds))
        .Insert(0, Tweens::Scale(gift, Vec2{side * 1.5f, 1.5f}, GrowSeconds))
        .Insert(GrowSeconds, Tweens::Scale(gift, Vec2{side, 1}, GrowSeconds))
        .Insert(0, Tweens::LocalMove(gift, {}, FlySeconds))
        .InsertCallback(FlySeconds, [audio = look.AnimationAudio] { Play(audio); });
    if (look.Permanent) {
        // It stays on the panel for the rest of the match, but not over the player's face.
        if (Node* rest = to.GetNode().Find("GiftRest")) {
            // This second sequence starts together with the flight, so the gift lies at the
            // landing place from second 1 to 3 and reaches its rest at 3.5. Without a GiftRest
            // node it stays where it landed.
            Sequence(gift)
                .AppendInterval(StaySeconds)
                .Append(Tweens::Move(gift, rest->Position(), FadeSeconds).SetEase(ease))
                .Join(
                    Tweens::Scale(gift, Vec2{side * RestingScale, RestingScale}, FadeSeconds).SetEase(ease));
        }
        return;
    }

    // The panels are held by Ref and tested later, as they may be gone when the gift has faded
    // after 3.5 seconds.
    const Ref<PVL_PlayerInfoUI> giverPanel = from;
    const Ref<PVL_PlayerInfoUI> receiverPanel = to;
    Sequence(gift)
        .AppendInterval(StaySeconds)
        .Append(Tweens::Fade(group, 0, FadeSeconds))
        .AppendCallback([&gift, giverPanel, receiverPanel, giver, receiver] {
            // The turn is read at the end, so the panel of whoever is on turn by then stays
            // bright.
            const int onTurn = TurnsSystem::Instance()->CurrentTurnIndex;
            if (giverPanel && giver != onTurn)
                Tweens::Fade(*giverPanel->CanvasGroup, DimmedPanel, PanelSeconds);
            if (receiverPanel && receiver != onTurn)
                Tweens::Fade(*receiverPanel->CanvasGroup, DimmedPanel, PanelSeconds);
            gift.Destroy();
        });
}

}  // namespace Pelvar
