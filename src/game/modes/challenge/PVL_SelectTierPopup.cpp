/*
 * Offers the Basic tables as cards in a horizontal strip and sends a challenge from the one that
 * is played. Show rebuilds the cards each time, because whether a card is free depends on the
 * coins of both players, and OnDisable destroys them. The arrows and the end of a drag both lead
 * to MoveTo, which keeps _currentIndex and the arrows in step. Play stores the table in
 * MatchInHand before it calls the challenge panel, which reads it from there.
 */
#include "game/modes/challenge/PVL_SelectTierPopup.h"

#include "engine/gui/Layout.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/challenge/PVL_ChallengePanel.h"
#include "game/modes/tables/CardPaging.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/social/card/FriendChallenges.h"
#include "game/social/friends/FriendshipScore.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace Pelvar {
namespace {}  // namespace

REGISTER_COMPONENT(PVL_SelectTierPopup);

void PVL_SelectTierPopup::ConnectToSocial() {
    FriendChallenges::ChooseTable = [](std::shared_ptr<PlayerMiniProfile> friendProfile) {
        // The popup is looked up at each call, so the hook keeps no pointer to it.
        if (const auto popups = PVL_LevelThreeParent::Instance())
            popups->SelectTierPopup->Show(std::move(friendProfile));
    };
}

// Bound once, here: the arrows would otherwise gain a listener at every opening.
void PVL_SelectTierPopup::Awake() {
    NextButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        SwitchTiers(_currentIndex + 1);
    });
    PrevButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        SwitchTiers(_currentIndex - 1);
    });
    Scroll->DragEnded.Add(*this, [this](const PointerEvent&) { Snap(); });
}

void PVL_SelectTierPopup::Show(std::shared_ptr<PlayerMiniProfile> playerProfile, VoidCallback callback) {
    // A call while the picker is open is ignored, along with its friend and its callback.
    if (IsShowing() || !playerProfile) return;
    _playerProfile = std::move(playerProfile);
    Init();
    // The arrows depend on both the cards and the index, so ShowArrows comes after Init and this
    // reset. With three cards only the next arrow shows at first.
    _currentIndex = 0;
    ShowArrows();
    SetBackButton();
    ShowWithBack(Guard([this, callback] {
        Call(callback);
        PVL_LevelThreePanel::Hide();
    }));
    Scroll->SetHorizontalPosition(0);
}

void PVL_SelectTierPopup::Close() {
    // Does nothing when the picker is not open, so the challenge panel can call it at every
    // acceptance without asking.
    if (!IsShowing()) return;
    BackManager::ConsumeBackOf(*this);
    PVL_LevelThreePanel::Hide();
}

void PVL_SelectTierPopup::Init() {
    DestroyTiers();
    const std::int64_t mine = PelvarPlayer::LocalStats().Coins;
    for (const PVL_Tier& tier : GameStatics::Data().Tiers) {
        if (tier.TierType != PVL_Tier::Type::Basic) continue;
        auto& card = Layout::Instantiate<PVL_BetOption>("modes/challenge/challenge-card", Scroll->Content());
        // Both handlers hold the card by reference, so they must not outlive it.
        card.SetTierInfo(tier, Guard([this, &card] { Play(card); }),
                         Guard([this, &card] { SelectTier(card); }));
        // The card is not in the list yet, so the count is its own index: the first button's name
        // ends in 0, the second in 1.
        card.PlayButton->GetNode().Name += std::to_string(CardCount());
        // The same test as in SendInvite, so the card announces the terms that will be sent. At a
        // price of 1000, 5000 coins here and 999 at the friend's make it free.
        if (mine < tier.Price || _playerProfile->Coins < tier.Price) card.ShowFree();
        // Registered under the card and not the popup, since the cards go at each rebuild while
        // the scroll view stays.
        Scroll->OnValueChanged.Add(card, [&card](Vec2) { card.Transition(); });
        _cards.emplace_back(card);
    }
}

void PVL_SelectTierPopup::SelectTier(PVL_BetOption& selectedTier) {
    _selectedTier = Ref<PVL_BetOption>(selectedTier);
    MatchInHand::Instance()->SelectedTier = selectedTier.Tier();
}

void PVL_SelectTierPopup::Play(PVL_BetOption& card) {
    SelectTier(card);
    // Show refuses a null friend, so the profile is set by the time a card can be played.
    RaiseFriendshipScore(_playerProfile->UserId);
    // The picker stays beneath the challenge.
    if (const auto layer = PVL_LevelThreeParent::Instance())
        layer->ChallengePanel->SendInvite(*_playerProfile);
}

float PVL_SelectTierPopup::PositionOf(int index) const {
    return CardPaging::PositionOf(index, CardCount());
}

void PVL_SelectTierPopup::SwitchTiers(int nextIndex) {
    // There is no wrapping round: a step before the first card or past the last is ignored.
    if (nextIndex < 0 || nextIndex >= CardCount()) return;
    // Jumps to the resting place of the current card first, so that a quick second tap does not
    // start from the middle of a glide.
    Scroll->SetHorizontalPosition(PositionOf(_currentIndex));
    MoveTo(nextIndex);
}

void PVL_SelectTierPopup::Snap() {
    if (CardCount() < 2) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    MoveTo(CardPaging::Nearest(*Scroll, CardCount()));
}

void PVL_SelectTierPopup::MoveTo(int index) {
    CardPaging::GlideTo(*Scroll, index, CardCount());
    // Set at once and not when the glide ends, so two quick taps from card 0 of three lead to card
    // 2.
    _currentIndex = index;
    ShowArrows();
}

void PVL_SelectTierPopup::ShowArrows() {
    NextButton->SetActive(CardCount() > 1 && _currentIndex + 1 < CardCount());
    PrevButton->SetActive(CardCount() > 1 && _currentIndex > 0);
}

void PVL_SelectTierPopup::DestroyTiers() {
    for (const auto& card : _cards) {
        if (card) card->GetNode().Destroy();
    }
    _cards.clear();
}

void PVL_SelectTierPopup::OnDisable() {
    DestroyTiers();
}

}  // namespace Pelvar
