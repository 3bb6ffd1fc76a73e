/*
 * Shows last week's top players and then what the local player won, or a consolation title. Show
 * asks the FetchWinners hook for the list, SetUp fills the cards and looks up the local player's
 * reward bundle, and FlyIn animates the opening. The next button is pressed twice: first for the
 * second view, chosen by _localTopWinnerPlace, then to go back and close. The second view moves,
 * fades and shrinks elements, so SetUp and ShowCard restore them at each opening.
 */
#include "game/modes/leaderboards/PVL_LeaderBoardWinners.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/rewards/GenericRewardBox.h"
#include "game/ui/text/Translation.h"
#include "protocol/Items.h"
#include "protocol/tree/Boards.h"
#include "records/FindBy.h"

namespace Pelvar {
namespace {

constexpr float GlowDegreesPerFrame = -0.25f;
constexpr std::string_view GoldenStriker = protocol::items::GoldenStriker;

}  // namespace

REGISTER_COMPONENT(PVL_LeaderBoardWinners);

void PVL_LeaderBoardWinners::Update() {
    if (_glowing)
        GlowRectTransform->SetLocalRotation(GlowRectTransform->LocalRotation() + GlowDegreesPerFrame);
}

// Opens nothing by itself: the popup appears only when the hook answers with at least one winner.
// Without a hook the call does nothing.
void PVL_LeaderBoardWinners::Show() {
    // The home screen answers once, so one back handler is registered.
    if (FetchWinners)
        FetchWinners(Guard([this](const std::vector<TopWinnerEntry>& winners) { SetUp(winners); }));
}

void PVL_LeaderBoardWinners::SetUp(const std::vector<TopWinnerEntry>& winners) {
    if (winners.empty() || IsShowing()) return;
    // Seen only once it opens: a failed or empty read leaves the player to see the winners another time.
    PelvarCloudMethods::SetWeeklyRewardsSeen(protocol::tree::boards::WeeklyCoins);
    // The cards' layout heights are recorded once, before the first animation moves them. Reading
    // them at a later opening would take the positions the animations left behind.
    if (!std::exchange(_placed, true)) {
        for (std::size_t k = 0; k < Places; ++k) _restY[k] = _cards[k]->AnchoredPosition().y;
    }
    std::vector<std::string>& ids = GameStatics::Instance()->LeaderboardIds;
    // With two winners only the first two cards are set up; the loop below hides the remaining
    // ones.
    _shownCards = std::min(static_cast<int>(winners.size()), Places);
    // Filled only when still empty, so ids that are already there are kept.
    if (ids.empty()) {
        for (int k = 0; k < _shownCards; ++k) ids.push_back(winners[static_cast<std::size_t>(k)].UserId);
    }
    for (std::size_t k = 0; k < Places; ++k) {
        _cards[k]->SetActive(false);
        if (static_cast<int>(k) >= _shownCards) continue;
        SetCard(k, winners[k]);
        if (winners[k].UserId == PelvarPlayer::UserId()) _localTopWinnerPlace = static_cast<int>(k);
    }
    // Cleared first, so a bundle from an earlier opening does not remain when this lookup finds
    // none.
    _rewardBundle.reset();
    if (_localTopWinnerPlace >= 0) {
        const auto& bundles = GameStatics::Data().LeaderboardRewardBundles;
        // SetCard stored this id in the loop above, so the lookup has to come after it.
        const std::string& id = _bundleIds[static_cast<std::size_t>(_localTopWinnerPlace)];
        if (const LeaderboardRewardBundle* bundle = FindBy(bundles, &LeaderboardRewardBundle::Id, id))
            _rewardBundle = *bundle;
    }
    _secondView = false;
    // Replaced rather than added, or after a second opening one press would run OnNext twice.
    NextButton->OnClick.Replace(*this, [this] { OnNext(); });
    GiftsHolder->SetActive(false);
    HardLuckTitle->SetActive(false);
    Title->SetActive(true);
    GlowRectTransform->SetActive(true);
    // ShowNotWinner shrinks the glow to nothing and deactivates it; this and the line above undo
    // that.
    GlowRectTransform->SetLocalScale({1, 1});
    // The back handler also stops the glow, so Update does not go on turning it after the popup is
    // hidden.
    ShowWithBack([this] {
        _glowing = false;
        Hide();
    });
    StartStep(FlyIn());
}

void PVL_LeaderBoardWinners::SetCard(std::size_t k, const TopWinnerEntry& winner) {
    _names[k]->SetUnshapedText(winner.DisplayName);
    _wins[k]->SetText("<size=30>" + Extensions::ToKFormat(winner.Score) + "</size><br><b>" +
                      Translation::Get("Winners-This-Week") + "</b>");
    _pictures[k]->SetPlayerPicture(winner.AvatarUrl, winner.UserId, false);
    Button& profile = *_profileButtons[k];
    // The handler from the previous winner on this card goes first, otherwise a tap would open
    // that player's profile too.
    profile.OnClick.Remove(*this);
    // The local player's own card cannot be tapped.
    const bool showProfile = winner.UserId != PelvarPlayer::UserId();
    profile.SetInteractable(showProfile);
    if (showProfile) {
        profile.OnClick.Add(*this, [userId = winner.UserId] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
            if (PVL_MiniProfile* card = PVL_MiniProfile::Current()) card->Show(userId, false);
        });
    }
    _bundleIds[k] = winner.BundleId;
}

// Places the card below the screen, transparent, and lets it rise to its recorded height while
// fading in. On a screen 1920 high a card 400 high starts at -960 - 400 = -1360. Its x is kept.
void PVL_LeaderBoardWinners::ShowCard(std::size_t k, float delay) {
    Node& card = *_cards[k];
    card.SetActive(true);
    card.SetLocalScale({1, 1});
    card.SetAnchoredPosition({card.AnchoredPosition().x, -Screen::Height * 0.5f - card.Size().y});
    _cardFades[k]->SetAlpha(0);
    Tweens::AnchorMoveY(card, _restY[k], 0.2f).SetDelay(delay).SetEase(AnimationCurves::ACCELERATE_EASE());
    Tweens::Fade(*_cardFades[k], 1, 0.2f).SetDelay(delay).SetEase(AnimationCurves::ACCELERATE_EASE());
}

// Cards start 0.1 s apart and take 0.2 s each, so a third card lands at 0.4 s. The title begins to
// appear at 0.5 s and the button at 1 s.
Step PVL_LeaderBoardWinners::FlyIn() {
    for (int k = 0; k < _shownCards; ++k) ShowCard(static_cast<std::size_t>(k), 0.1f * static_cast<float>(k));
    _glowing = true;
    NextButtonCanvasGroup->SetAlpha(0);
    Title->SetAlpha(0);
    co_await Seconds(0.5f);
    Tweens::Fade(*Title, 1, 0.2f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    co_await Seconds(0.5f);
    Tweens::Fade(*NextButtonCanvasGroup, 1, 0.2f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_LeaderBoardWinners::OnNext() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // The first press sets the flag and goes on; the second goes through the back manager, so
    // closing takes the same way as the back key.
    if (std::exchange(_secondView, true)) return BackManager::Instance().Back();
    if (_localTopWinnerPlace < 0) {
        ShowNotWinner();
    } else {
        ShowWinner();
    }
}

void PVL_LeaderBoardWinners::ShowWinner() {
    // Filled before the holder fades in, so the gifts are complete when they become visible.
    PopulateGifts();
    Tweens::Fade(*Title, 0, 0.2f).SetEase(AnimationCurves::STANDARD_EASE_IN()).OnComplete(*this, [this] {
        Title->SetActive(false);
    });
    // The player's card moves to the first card's height while the other active cards fade out. A
    // winner in third place thus ends up where the first card stood.
    for (std::size_t k = 0; k < Places; ++k) {
        if (!_cards[k]->ActiveSelf()) continue;
        if (static_cast<int>(k) == _localTopWinnerPlace) {
            Tweens::AnchorMoveY(*_cards[k], _restY[0], 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
            Tweens::Scale(*_cards[k], 1, 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
            continue;
        }
        Tweens::Fade(*_cardFades[k], 0, 0.2f)
            .SetEase(AnimationCurves::STANDARD_EASE_IN())
            .OnComplete(*this, [card = _cards[k]] { card->SetActive(false); });
    }
    GiftsFade->SetAlpha(0);
    Tweens::Fade(*GiftsFade, 1, 0.2f).SetDelay(0.1f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_LeaderBoardWinners::ShowNotWinner() {
    Tweens::Fade(*Title, 0, 0.2f).SetEase(AnimationCurves::STANDARD_EASE_IN()).OnComplete(*this, [this] {
        Title->SetActive(false);
    });
    for (std::size_t k = 0; k < Places; ++k) {
        if (!_cards[k]->ActiveSelf()) continue;
        Tweens::Fade(*_cardFades[k], 0, 0.2f)
            .SetEase(AnimationCurves::STANDARD_EASE_IN())
            .OnComplete(*this, [card = _cards[k]] { card->SetActive(false); });
    }
    // Stops the turning before the glow shrinks away below.
    _glowing = false;
    HardLuckTitle->SetActive(true);
    HardLuckTitle->SetAlpha(0);
    Tweens::Fade(*HardLuckTitle, 1, 0.2f).SetDelay(0.1f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    Tweens::Scale(*GlowRectTransform, 0, 0.2f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { GlowRectTransform->SetActive(false); });
}

// Lists the golden striker for first place, then the bundle's items, all with the bundle's
// duration, or the record's default duration when no bundle was found.
void PVL_LeaderBoardWinners::PopulateGifts() {
    std::vector<std::pair<std::string, int>> items;
    const int days = _rewardBundle ? _rewardBundle->Duration : LeaderboardRewardBundle{}.Duration;
    if (_localTopWinnerPlace == 0) items.emplace_back(GoldenStriker, days);
    if (_rewardBundle) {
        for (const std::string& id : _rewardBundle->BundleItemsId) {
            // The server grants the golden striker once, also when a bundle names it.
            if (id != GoldenStriker || _localTopWinnerPlace != 0) items.emplace_back(id, days);
        }
    }
    std::size_t slot = 0;
    for (const auto& [id, itemDays] : items) {
        if (slot >= Gifts.size()) break;
        // The slot advances only when the item could be shown, so an unknown id leaves no gap. Of
        // three items with one unknown, two slots are filled and the bottom row stays hidden.
        if (ShowItem(*Gifts[slot], id, itemDays)) ++slot;
    }
    // Only the slots that were filled; the second row only when it is needed.
    for (std::size_t k = 0; k < Gifts.size(); ++k) Gifts[k]->GetNode().SetActive(k < slot);
    BottomItemsHolder->SetActive(slot > 2);
    GiftsHolder->SetActive(slot > 0);
}

// Returns false when the id has no known type or no stats, and leaves the slot untouched. The type
// is read below only after both were found. The amount carries the number of days.
bool PVL_LeaderBoardWinners::ShowItem(PVL_ItemPrefab& slot, const std::string& itemId, int days) {
    const std::optional<Stats::Type> type = Stats::TypeOf(itemId);
    const Stats* stats = type ? GameStatics::AllData().FindStatsObjectWithId(itemId) : nullptr;
    if (!stats) return false;
    slot.SetItem({.Amount = days,
                  .RewardType = static_cast<int>(GenericRewardBox::GenericRewardType::Item),
                  .ItemStats = stats,
                  .StatsType = *type});
    return true;
}

}  // namespace Pelvar
