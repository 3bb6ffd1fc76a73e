/*
 * Runs the carousel of stake tables from which an online match is started. Init builds the cards
 * once from the price-sorted game data, and later changes to that data only refresh them. Arrows,
 * wheel and drags all end in MoveTo, which glides the scroll and updates _currentIndex, the arrows
 * and the dots. A press on a card goes through Press, which checks that the card is up to date, to
 * SelectTier, which enters the game, opens the friends page or reports too few coins.
 */
#include "game/modes/tables/PVL_OnlinePlayPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/tables/CardPaging.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/modes/tables/PVL_TableFriendsPage.h"
#include "game/online/hub/PhotonManager.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/store/gold/PVL_OutOfGold.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {
namespace {

/// Takes the wheel before the scroll view does, which would leave the carousel between two cards.
class WheelPager final : public Component, public WheelHandler {
public:
    explicit WheelPager(std::function<void(int)> page) : _page(std::move(page)) {}

    bool OnWheel(float notches) override {
        // Only the direction counts: a negative turn goes one card on, any other one card back,
        // however far the wheel moved.
        _page(notches < 0 ? 1 : -1);
        return true;
    }

private:
    std::function<void(int)> _page;
};

bool CanAfford(const PVL_Tier& tier) {
    return PelvarPlayer::LocalStats().Coins >= tier.Price;
}

/// The operators may have changed the table since its card was made.
PVL_Tier TableOf(const PVL_BetOption& card) {
    return GameStatics::FindTierById(card.Tier().Id).value_or(card.Tier());
}

/// The match reads a table's rank from this order too.
void SortTiersByPrice() {
    // The sort works on a copy that then replaces the shared data, so the list is not reordered
    // under a reader that holds the old pointer. Tables of equal price keep their order.
    auto sorted = std::make_shared<GameData>(GameStatics::Data());
    std::ranges::stable_sort(sorted->Tiers, {}, &PVL_Tier::Price);
    GameStatics::Instance()->GameData = std::move(sorted);
}

void PlayPagingSound() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
}

}  // namespace

REGISTER_COMPONENT(PVL_OnlinePlayPanel);

void PVL_OnlinePlayPanel::Init() {
    GameStatics::GameDataChanged.Replace(*this, [this] { RefreshCards(); });
    // Show calls Init each time, so this stops a second set of cards. Without game data nothing is
    // built, and a later call tries again.
    if (!_cards.empty() || !GameStatics::Instance()->GameData) return;
    SortTiersByPrice();
    // Has to come before the cards are made, as each of them adds its own listener here.
    Scroll->OnValueChanged.Clear();
    for (const PVL_Tier& tier : GameStatics::Data().Tiers) AddCard(tier);

    GoldBackground->SetActive(_vipTiersCount > 0);
    Scroll->OnValueChanged.Add(*this, [this](Vec2 value) { BlueToGoldTransistion(value); });
    // A glide still running would pull against the player's finger.
    Scroll->DragBegan.Replace(*this, [this](const PointerEvent&) { Tweens::Kill(*Scroll); });
    Scroll->DragEnded.Replace(*this, [this](const PointerEvent&) { Snap(); });
    Scroll->Content().Add<WheelPager>(Guard([this](int step) { SwitchTiers(_currentIndex + step); }));
    for (const auto& [button, step] : {std::pair{NextButton.Get(), 1}, {PrevButton.Get(), -1}}) {
        button->OnClick.Replace(*this, [this, step] {
            PlayPagingSound();
            SwitchTiers(_currentIndex + step);
        });
    }
}

void PVL_OnlinePlayPanel::AddCard(const PVL_Tier& tier) {
    const bool basic = tier.TierType == PVL_Tier::Type::Basic;
    // Tables of other types get no card, so a card's index need not be the table's index in the
    // game data.
    if (!basic && tier.TierType != PVL_Tier::Type::High) return;
    ++(basic ? _basicTiersCount : _vipTiersCount);

    auto& card = Layout::Instantiate<PVL_BetOption>(basic ? "modes/table-card" : "modes/high-table-card",
                                                    Scroll->Content());
    card.SetTierInfo(tier, Guard([this, &card] { Press(card, false); }),
                     Guard([this, &card] { Press(card, true); }));
    card.PlayButton->GetNode().Name += std::to_string(CardCount());
    card.PlayWithFriendsButton->GetNode().Name += std::to_string(CardCount());
    Scroll->OnValueChanged.Add(card, [&card](Vec2) { card.Transition(); });
    _cards.emplace_back(card);
    // One dot for each card, made in the same order, because ShowPlace matches a dot's sibling
    // index with the current card.
    Layout::Instantiate("modes/table-dot", *_dots);
}

// The player is charged what the card shows. If the operators have just changed the table, the card shows
// that first and the player decides again.
void PVL_OnlinePlayPanel::Press(PVL_BetOption& card, bool withFriends) {
    SelectedTier = card;
    const PVL_Tier table = TableOf(card);
    // If a card shows a price of 100 and the table now costs 200, this press only updates the
    // cards. The next one goes through at 200.
    if (table.Price != card.Tier().Price || table.Reward != card.Tier().Reward) return RefreshCards();
    SelectTier(table, withFriends);
}

// A table that the operators have added or taken away shows at the next start.
void PVL_OnlinePlayPanel::RefreshCards() {
    if (_cards.empty()) return;
    SortTiersByPrice();
    // Each card finds its table by id and keeps its place in the carousel, even if the new prices
    // sort differently.
    for (const auto& card : _cards) card->ShowTier(TableOf(*card));
}

void PVL_OnlinePlayPanel::Show(Action onCompleteCallback, Action backCallback) {
    Init();
    FriendsPage->ResetSecond();
    if (!horizontalGroupReady && !_cards.empty()) ArrangeCarousel();
    _gameType->SetKey(fmt::format("Mode-{}", ToString(PhotonManager::Instance()->GameType)));
    _currentIndex = StartingIndex();
    ShowPlace(_basicTiersCount > 1);
    PVL_LevelTwoPanel::Show(std::move(onCompleteCallback), std::move(backCallback));

    Tweens::Kill(*Scroll);
    Scroll->SetHorizontalPosition(PositionOf(_currentIndex));
    // Calls the listeners directly, so that card sizes and backgrounds fit the starting place at
    // once. It has to follow the panel's Show, since Transition skips cards that are not active.
    Scroll->OnValueChanged(Scroll->NormalizedPosition());
}

// The first and the last card can then stand in the middle.
void PVL_OnlinePlayPanel::ArrangeCarousel() {
    // A screen 1080 wide and a card of 700 give a margin of 190 on each side.
    const float margin = std::trunc((Screen::Width - _cards.front()->GetNode().Size().x) / 2);
    ContentHorizontalGroup->Pad.Left = ContentHorizontalGroup->Pad.Right = margin;
    horizontalGroupReady = true;
}

// Takes the last basic card that the coins cover, which in price order is the dearest. If they
// cover none, it is the first card.
int PVL_OnlinePlayPanel::StartingIndex() const {
    int index = 0;
    for (int card = 0; card < CardCount(); ++card) {
        const PVL_Tier& tier = _cards[card]->Tier();
        if (tier.TierType == PVL_Tier::Type::Basic && CanAfford(tier)) index = card;
    }
    return index;
}

float PVL_OnlinePlayPanel::PositionOf(int index) const {
    return CardPaging::PositionOf(index, CardCount());
}

void PVL_OnlinePlayPanel::SwitchTiers(int nextIndex) {
    if (nextIndex < 0 || nextIndex >= CardCount()) return;
    // Puts the scroll on the current card first, so that quick paging starts each glide from a
    // whole card and not from the middle of the last glide.
    Scroll->SetHorizontalPosition(PositionOf(_currentIndex));
    MoveTo(nextIndex);
}

void PVL_OnlinePlayPanel::Snap() {
    if (CardCount() <= 1) return;
    PlayPagingSound();
    MoveTo(CardPaging::Nearest(*Scroll, CardCount()));
}

void PVL_OnlinePlayPanel::MoveTo(int index) {
    CardPaging::GlideTo(*Scroll, index, CardCount());
    _currentIndex = index;
    ShowPlace(true);
}

void PVL_OnlinePlayPanel::ShowPlace(bool withArrows) const {
    NextButton->SetActive(withArrows && _currentIndex < CardCount() - 1);
    PrevButton->SetActive(withArrows && _currentIndex > 0);
    for (Node* dot : _dots->Children()) dot->Find("Lit")->SetActive(dot->SiblingIndex() == _currentIndex);
}

void PVL_OnlinePlayPanel::BlueToGoldTransistion(Vec2 value) const {
    if (_vipTiersCount == 0) return;
    const float place = value.x * static_cast<float>(CardCount() - 1);
    // With three basic and two high cards, place 2 is all blue, 2.5 half gold and 3 all gold. This
    // counts on the basic cards coming first.
    const float gold = _basicTiersCount == 0 ? 1 : Clamp01(place - static_cast<float>(_basicTiersCount - 1));
    BlueBackground->SetAlpha(1 - gold);
    GoldBackground->SetAlpha(gold);
}

void PVL_OnlinePlayPanel::SelectTier(const PVL_Tier& selectedTier, bool withFriends) {
    // Stored before the coins are checked, so the friends page opens with the table already
    // chosen. That way has no coin check here.
    MatchInHand::Instance()->SelectedTier = selectedTier;
    if (withFriends) return OpenFriendsPage();
    if (CanAfford(selectedTier)) return EnterGame();
    // The chooser stays open behind the popup, for a table that the coins cover.
    PVL_LevelThreeParent::Instance()->OutOfGoldPanel->Show();
}

// The friends' states are fetched first, so that the page lists those who can play now.
void PVL_OnlinePlayPanel::OpenFriendsPage() {
    GenericPopUp::ShowLoading(0.85f);
    PVL_FriendsPanel::RefreshFriendListOnline(Guard([this] {
        GenericPopUp::HideLoading();
        // The answer comes later, so the chosen card is checked again before its page opens.
        if (SelectedTier) FriendsPage->Open(*SelectedTier);
    }));
}

void PVL_OnlinePlayPanel::EnterGame() {
    PhotonManager::Instance()->ConnectToPhoton();
}

}  // namespace Pelvar
