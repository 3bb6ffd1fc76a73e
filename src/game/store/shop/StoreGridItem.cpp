/*
 * Fills one store cell from a look and its catalogue entry, and keeps its buttons and its rental
 * countdown in step with the inventory. SetItemStats does the bulk of the work: it works out the
 * kind from the id, shows the matching holder, then settles owned, equipped and price in that
 * order, since the later steps read what the earlier ones stored. The countdown is a coroutine
 * that runs only while the cell is enabled and started, and each restart stops the previous one
 * first. Taps go out through callbacks that the owner of the cell supplies.
 */
#include "game/store/shop/StoreGridItem.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

using Type = Stats::Type;

void ShowIf(const Element<Node>& node, bool show) {
    if (node) node->SetActive(show);
}

}  // namespace

REGISTER_COMPONENT(StoreGridItem);

// Wires the taps once and then starts the countdown that OnEnable and SetItemStats hold back until
// `_started` is set. An owner may therefore fill the cell before this runs.
void StoreGridItem::Start() {
    _started = true;
    if (Cell) {
        Cell->OnValueChanged.Add(*this, [this](bool on) {
            if (!on) return;
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            // Back off at once, so that the next tap on the same cell opens the preview again.
            Cell->SetIsOnWithoutNotify(false);
            Call(SelectionCallback);
        });
    }
    // The callback is passed as a pointer to member and looked up at the click, so one assigned or
    // changed after Start still takes effect.
    const auto wire = [this](const Element<Button>& button, VoidCallback StoreGridItem::* callback) {
        if (!button) return;
        button->OnClick.Replace(*this, [this, callback] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            Call(this->*callback);
        });
    };
    wire(InstantSelectButton, &StoreGridItem::SelectButtonCallback);
    wire(InstantBuyButton, &StoreGridItem::BuyButtonCallback);
    RestartTimer();
}

void StoreGridItem::OnEnable() {
    if (_started) RestartTimer();
}

// Stops the old countdown before deciding on a new one, so that two never write to the same label.
// StartTimer and ShowPermanent use `CountDown` unchecked and rely on the test here.
void StoreGridItem::RestartTimer() {
    ResetItem();
    if (CountDown && _isBought && InstantSelectGameObject && _itemStats) _timer = StartStep(StartTimer());
}

void StoreGridItem::ResetItem() {
    _timer.Stop();
}

// The flags come first because SetIsSelected below reads `_type`, `_isVIP` and `_isPermanentItem`.
// An id without a catalogue entry clears all three item flags and shows a price of 0.
void StoreGridItem::SetItemStats(const Stats& stats) {
    _itemStats = &stats;
    ItemId = stats.Id;
    // The casts in the switch are unchecked, so the kind found from the id has to match the real
    // class of `stats`. An id of no known kind becomes Board, which has no case, and the cell
    // keeps its plain item holder.
    _type = Stats::TypeOf(stats.Id).value_or(Type::Board);
    const Item* item = GameStatics::Data().Items.FindItemWithId(stats.Id);
    _isVIP = item && item->IsVip;
    _isLimited = item && item->IsLimited;
    _isPermanentItem = item && item->IsPermanent();

    // Everything special to one kind is switched off first, so a cell can be filled again with
    // another kind without keeping parts of the old look.
    if (StrikerShadow && StrikerHighlight) {
        StrikerShadow->SetActive(false);
        StrikerHighlight->SetActive(false);
    }
    ShowIf(ItemGameObject, true);
    for (const Element<Node>* holder :
         {&PucksGameObject, &FrameGameObject, &BubbleGameObject, &NameColorGameObject}) {
        ShowIf(*holder, false);
    }
    const auto showHolder = [this](const Element<Node>& holder) {
        ShowIf(ItemGameObject, false);
        ShowIf(holder, true);
    };
    switch (_type) {
        case Type::Frame: {
            const auto& look = static_cast<const FrameStats&>(stats);
            showHolder(FrameGameObject);
            if (Frame) Frame->SetSprite(look.Frame);
            if (Badge) {
                Badge->SetSprite(look.BadgeSprite);
                Badge->SetActive(static_cast<bool>(look.BadgeSprite));
            }
            break;
        }
        case Type::Bubble: {
            const auto& look = static_cast<const BubbleStats&>(stats);
            showHolder(BubbleGameObject);
            if (Bubble) {
                Bubble->SetSprite(look.Sprite);
                Bubble->SetColor(look.BubbleColor);
            }
            if (BubbleShine) BubbleShine->SetEnabled(look.Shine);
            break;
        }
        case Type::FontColor:
            showHolder(NameColorGameObject);
            if (NameText) NameText->SetColor(static_cast<const FontColorStats&>(stats).LocalColor);
            break;
        case Type::Puck: {
            const auto& look = static_cast<const PucksStats&>(stats);
            showHolder(PucksGameObject);
            if (WhitePuck) WhitePuck->SetSprite(look.WhiteSprite);
            if (BlackPuck) BlackPuck->SetSprite(look.BlackSprite);
            if (RedPuck) RedPuck->SetSprite(look.RedSprite);
            break;
        }
        case Type::Striker: {
            const auto& look = static_cast<const StrikerStats&>(stats);
            if (ItemImage) ItemImage->SetSprite(look.Sprite);
            if (StrikerShadow && StrikerHighlight) {
                StrikerShadow->SetActive(true);
                StrikerHighlight->SetActive(true);
                StrikerHighlight->SetColor(look.HighlightColor);
            }
            break;
        }
        case Type::Character:
        case Type::Gift:
            if (ItemImage) ItemImage->SetSprite(StoreItems::PictureOf(stats));
            break;
        default: break;
    }

    // Without a buy holder or a loaded inventory, `_isBought` keeps its earlier value.
    if (InstantBuyGameObject && PelvarPlayer::Inventory) SetIsBought(StoreItems::Owned(stats.Id) != nullptr);
    if (InstantSelectGameObject) {
        // SetIsSelected may have hidden this button for a gift, so it is switched on again before
        // the new state is applied.
        if (InstantSelectButton) InstantSelectButton->SetActive(true);
        if (_type != Type::Gift)
            SetIsSelected(StoreItems::IsEquipped(stats.Id));
        else
            SetIsSelected(_isSelected);
    }
    // ShowPermanent writes to `CountDown` without a check, hence the test for both labels. The
    // price loses its fraction before it is shortened.
    if (Price && CountDown) {
        Price->SetText(Extensions::ToKFormat(item ? static_cast<std::int64_t>(item->Price) : 0));
        const InventoryItem* owned = StoreItems::Owned(stats.Id);
        if (_isBought && owned && owned->IsPermenant()) ShowPermanent();
    }
    ShowIf(Limited, _isLimited && !_isVIP);
    ShowIf(VIPItem, _isVIP);
    // A cell that is not started or not visible gets its countdown later, from Start or OnEnable.
    if (_started && GetNode().ActiveInHierarchy()) RestartTimer();
}

// Changes only what the cell shows, not the inventory, and neither starts nor stops the countdown.
void StoreGridItem::SetIsBought(bool bought) {
    _isBought = bought;
    ShowIf(InstantBuyGameObject, !bought);
    ShowIf(InstantSelectGameObject, bought);
}

bool StoreGridItem::IsLockedForPlayer() const {
    return _isVIP && !PelvarPlayer::LocalStats().IsVIP();
}

// `_isSelected` keeps the value passed in, while the button also takes VIP into account. For
// example, a VIP item still equipped after the player's VIP has ended gives `selected` true but
// `showsSelected` false, so the button reads "Select" and can be tapped.
void StoreGridItem::SetIsSelected(bool selected) {
    _isSelected = selected;
    const bool showsSelected = selected && !IsLockedForPlayer();
    if (InstantSelectButton) InstantSelectButton->SetInteractable(!showsSelected);
    if (InstantSelectText) {
        LanguageSelector::ShowTexts(*InstantSelectText,
                                    Translation::InEveryLanguage(showsSelected ? "Selected" : "Select"));
    }
    // Outside a match a gift is only sent, never chosen.
    if (_type == Type::Gift && !StoreItems::InMatch()) {
        if (InstantSelectButton) InstantSelectButton->SetActive(false);
        if (InstantSelectText) StoreItems::ShowText(*InstantSelectText, "");
    }
    if (InstantBuyText) {
        LanguageSelector::ShowTexts(*InstantBuyText,
                                    Translation::InEveryLanguage(_isPermanentItem ? "Buy" : "Rent"));
    }
}

void StoreGridItem::ShowPermanent() {
    LanguageSelector::ShowTexts(*CountDown, Translation::InEveryLanguage("Store-Permanent"));
}

// Ends by itself for an item that is missing, permanent, expired or has more than a day left;
// otherwise it loops until the rental runs out. The end date is copied once, so an extended rental
// shows only after a restart.
Step StoreGridItem::StartTimer() {
    co_await RealSeconds(1);
    const InventoryItem* owned = PelvarPlayer::Inventory ? PelvarPlayer::Inventory->GetItem(ItemId) : nullptr;
    if (!owned) {
        SetIsBought(false);
        co_return;
    }
    if (owned->IsPermenant()) {
        ShowPermanent();
        co_return;
    }
    const JDateTime end = owned->EndDate;
    for (;;) {
        const TimeSpan left = end - JDateTime::Now();
        // An ended rental is gone from the inventory at its next fetch; until then it reads as none left.
        if (left.Milliseconds <= 0) {
            StoreItems::ShowTimeLeft(*CountDown, end, "{2:D2}m {3:D2}s");
            co_return;
        }
        // Above a day the text is written once and stays until the next restart: 26 hours left
        // reads as "1d 02h".
        if (left.Milliseconds > 24 * MillisecondsPerHour) {
            StoreItems::ShowTimeLeft(*CountDown, end, "{0:D1}d {1:D2}h");
            co_return;
        }
        // Above one hour the label has no seconds, so a refresh a minute is enough. With 60 min 30
        // s left it shows hours, sleeps 60 seconds, wakes at 59 min 30 s and from then on ticks
        // every second.
        const bool hours = left.Milliseconds > 60 * 60'000;
        StoreItems::ShowTimeLeft(*CountDown, end, hours ? "{1:D2}h {2:D2}m" : "{2:D2}m {3:D2}s");
        co_await RealSeconds(hours ? 60 : 1);
    }
}

}  // namespace Pelvar
