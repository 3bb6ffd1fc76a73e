/*
 * Shows the ended rentals as a row of cards to swipe through, and renews them one by one or all
 * together at a discount. Show builds the cards from the inventory's expired ids and opens only if
 * at least one can be shown. Two lists are kept: one of all cards, which paging uses, and one of
 * those not yet renewed, which together with the price sum drives the renew-all button. Count
 * changes that second list and the sum together. Hiding empties the expired ids, so the same
 * rentals are not offered again.
 */
#include "game/store/rerent/PVL_RerentPopup.h"

#include <algorithm>
#include <cmath>

#include "base/Json.h"
#include "engine/core/Screen.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/ItemSelection.h"
#include "game/store/rerent/PVL_ExpiredItemElement.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float MoveSeconds = 0.25f;
/// How much smaller a card is half a screen away from the middle.
constexpr float Shrink = 0.15f;

void GoToStore() {
    PVL_NavBar& bar = *PVL_NavBar::Instance();
    // Does nothing when the store tab is already open.
    if (bar.CurrentIndex() != PVL_NavBar::StoreTab) bar.SetCurrentIndex(PVL_NavBar::StoreTab);
}

}  // namespace

REGISTER_COMPONENT(PVL_RerentPopup);

void PVL_RerentPopup::Awake() {
    RenewAllButton->OnClick.Add(*this, [this] { RerentAll(); });
    NextButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        SwitchItems(currentIndex + 1);
    });
    PrevButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        SwitchItems(currentIndex - 1);
    });
    Scroll->DragEnded.Add(*this, [this](const PointerEvent&) { Snap(); });
    Scroll->OnValueChanged.Add(*this, [this](Vec2) {
        const float half = Screen::Width / 2;
        for (const auto& card : _cards) {
            if (!card) continue;
            // The distance from the middle in half screens. On a width of 1080, a card centred at
            // 810 is 0.5 away and gets scale 0.925; from half a screen on, the scale stays at
            // 0.85.
            const float away = std::abs(card->GetNode().WorldRect().Center().x - half) / half;
            card->GetNode().SetLocalScale(1 - Shrink * std::clamp(away, 0.f, 1.f));
        }
    });
}

void PVL_RerentPopup::Show(VoidCallback callback) {
    if (IsShowing()) return;
    Init();
    // With nothing to show, the callback is not run either.
    if (_cards.empty()) return;
    currentIndex = 0;
    ShowPlace();
    // The callback belongs to the back handler alone; leaving through a card's store button hides
    // the popup without it.
    ShowWithBack(Guard([this, callback] {
        Call(callback);
        Hide();
    }));
    Scroll->SetHorizontalPosition(0);
}

void PVL_RerentPopup::Hide(VoidCallback callback) {
    if (PelvarPlayer::Inventory) PelvarPlayer::Inventory->ExpiredItems.clear();
    // Whichever way it closes, its back handler goes with it.
    BackManager::ConsumeBackOf(*this);
    PVL_LevelThreePanel::Hide(std::move(callback));
}

void PVL_RerentPopup::Init() {
    for (const auto& card : _cards) {
        if (card) card->GetNode().Destroy();
    }
    _cards.clear();
    RemainingItems.clear();
    _pricesSum = 0;
    // Leaves no cards and a sum of zero, which makes Show give up.
    if (!PelvarPlayer::Inventory) return RefreshSums();
    for (const std::string& id : PelvarPlayer::Inventory->ExpiredItems) {
        auto& card = Layout::Instantiate<PVL_ExpiredItemElement>("store/expired-item", *Content);
        card.GetNode().Name = "Expired-" + id;
        // Set before the card can be renewed, because Rented reports to the popup through it.
        card.RerentPopup = this;
        const bool shown = card.SetItem(id, Guard([this] {
                                            Hide();
                                            GoToStore();
                                        }));
        // A refused card is destroyed before it enters either list, so it counts neither for
        // paging nor for the price.
        if (!shown) {
            card.GetNode().Destroy();
            continue;
        }
        _cards.emplace_back(&card);
        Count(card, true);
    }
    RefreshSums();
}

// Adds the card's price or takes it off, so SetItem must have succeeded first. A renewed card
// leaves only the remaining list; it can still be paged to.
void PVL_RerentPopup::Count(const PVL_ExpiredItemElement& card, bool remaining) {
    if (remaining) {
        RemainingItems.emplace_back(&const_cast<PVL_ExpiredItemElement&>(card));
        _pricesSum += card.Price();
    } else {
        std::erase_if(RemainingItems,
                      [&card](const Ref<PVL_ExpiredItemElement>& kept) { return kept.Get() == &card; });
        _pricesSum -= card.Price();
    }
    RefreshSums();
}

void PVL_RerentPopup::RefreshSums() {
    const GameData& data = GameStatics::Data();
    // Offered for two or more, the same limit that RerentAll checks.
    RenewAll->SetActive(RemainingItems.size() > 1);
    RenewAllPrice->SetText(
        Translation::Format("Rerent-Only", Extensions::ToKFormat(data.DiscountedRenewalPrice(_pricesSum))));
    DiscountObject->SetActive(data.ExpiredItemsDiscount > 0);
    // The discount is stored as a fraction: 0.25 is shown as 25.
    DiscountValue->SetText(
        Translation::Format("Rerent-Discount", static_cast<int>(data.ExpiredItemsDiscount * 100)));
}

void PVL_RerentPopup::RerentAll() {
    if (RemainingItems.size() < 2) return;
    std::vector<std::string> ids;
    for (const auto& card : RemainingItems) ids.push_back(card->ItemId());
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::RenewItems(
        base::ToJson(ids), Guard([this](const std::shared_ptr<PlayerInventory>& inventory) {
            PelvarPlayer::Inventory = *inventory;
            PelvarPlayer::Inventory->CleanDuplicates();
            // Done after the new inventory has been stored and its duplicates removed.
            ItemSelection::Get().CleanSelection();
            GenericPopUp::HideLoading();
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyItem);
            // Loops over a copy, because Rented calls Count, which erases the card from
            // RemainingItems and would break a loop over the list itself.
            for (const auto& card : std::vector(RemainingItems)) {
                if (card) card->Rented();
            }
        }),
        [](int) {
            // Cards and sums are untouched here, so the button still offers the same items.
            GenericPopUp::HideLoading();
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("General-Error-Occurred-Title"));
            GameStatics::GeneralDebugLogger.LogError(
                "[PVL_RerentPopup]::RenewItems : Failed to get player inventory.");
        });
}

float PVL_RerentPopup::PositionOf(int index) const {
    // Spreads the cards evenly from 0 to 1: four cards stand at 0, 1/3, 2/3 and 1. A single card
    // gets 0, which avoids dividing by zero.
    return CardCount() > 1 ? static_cast<float>(index) / static_cast<float>(CardCount() - 1) : 0;
}

void PVL_RerentPopup::SwitchItems(int nextIndex) {
    // Lets the buttons pass the index plus or minus one without checking the ends.
    if (nextIndex < 0 || nextIndex >= CardCount()) return;
    // Jumps to the current card first, so a press during a movement starts from a whole card and
    // not from between two.
    Scroll->SetHorizontalPosition(PositionOf(currentIndex));
    MoveTo(nextIndex);
}

void PVL_RerentPopup::Snap() {
    if (CardCount() < 2) return;
    // A tie goes to the earlier card.
    const float place = Scroll->NormalizedPosition().x * static_cast<float>(CardCount() - 1);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    // Rounds to the nearest card. With five cards, a position of 0.6 gives place 2.4 and card 2,
    // 2.5 also gives 2, and 2.6 gives 3. The clamp covers a drag past either end: 1.2 gives 4.8,
    // which rounds to 5 and becomes 4.
    MoveTo(std::clamp(static_cast<int>(std::ceil(place - 0.5f)), 0, CardCount() - 1));
}

void PVL_RerentPopup::MoveTo(int index) {
    // The earlier tween and the scroll's own movement end first, or they would pull against the
    // new one.
    Tweens::Kill(*Scroll);
    Scroll->StopMovement();
    Tweens::Value(*Scroll, Scroll->NormalizedPosition().x, PositionOf(index), MoveSeconds,
                  [&scroll = *Scroll](float position) { scroll.SetHorizontalPosition(position); })
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
    // Set at once, not when the tween ends, so a quick second press counts on from the target
    // card.
    currentIndex = index;
    ShowPlace();
}

void PVL_RerentPopup::ShowPlace() {
    NextButton->SetActive(CardCount() > 1 && currentIndex < CardCount() - 1);
    PrevButton->SetActive(CardCount() > 1 && currentIndex > 0);
}

void PVL_RerentPopup::OnDisable() {
    // Init clears the same state again, so the next Show starts afresh whether or not this has
    // run.
    for (const auto& card : _cards) {
        if (card) card->GetNode().Destroy();
    }
    _cards.clear();
    RemainingItems.clear();
    _pricesSum = 0;
}

}  // namespace Pelvar
