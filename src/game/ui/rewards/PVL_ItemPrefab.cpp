/*
 * Fills one reward cell with a picture and an amount. SetItem for a Reward chooses the sprite and
 * the wording by reward type and hands over to the other overload, which does the drawing for
 * both. That one hides all looks, then shows either the sprite or, through ShowLook, the parts
 * that suit the item's kind.
 */
#include "game/ui/rewards/PVL_ItemPrefab.h"

#include "game/foundation/Extensions.h"
#include "game/foundation/Unlockables.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/rewards/GenericRewardBox.h"

namespace Pelvar {
namespace {

// An empty sprite hides the image, so a record without a badge, for example, leaves no blank
// rectangle.
void ShowPicture(Image& image, const Sprite& sprite) {
    image.SetSprite(sprite);
    image.SetActive(static_cast<bool>(sprite));
}

}  // namespace

REGISTER_COMPONENT(PVL_ItemPrefab);

void PVL_ItemPrefab::SetItem(const Reward& reward) {
    const auto show = [&](const Sprite& sprite, const std::string& amount) {
        SetItem(reward.ItemStats, reward.StatsType, sprite, true, "+" + amount);
    };
    using enum GenericRewardBox::GenericRewardType;
    // The numbers follow the enum's order. Striker, Puck and unknown values reach the default,
    // which leaves the cell as it was.
    switch (static_cast<GenericRewardBox::GenericRewardType>(reward.RewardType)) {
        case Coins: return show(FeedbackManager::CoinSprite(), Extensions::ToKFormat(reward.Amount));
        // The empty sprite sends the item on to ShowLook.
        case Item: return show({}, Extensions::ToAbsoluteDays(reward.Amount));
        case VIP: return show(Sprite::Load("items/vip"), Extensions::ToAbsoluteDays(reward.Amount));
        default: return;
    }
}

void PVL_ItemPrefab::SetItem(const Stats* itemStats, Stats::Type statsType, const Sprite& sprite,
                             bool hasBackground, const std::string& amount) {
    _background->SetActive(hasBackground);
    // A cell may be filled more than once, so whatever the last item showed has to go first.
    for (const Ref<Node>& look : _looks) look->SetActive(false);
    // A sprite wins over the record. With neither, only the background and the amount are set.
    if (sprite) {
        ShowPicture(*_item, sprite);
    } else if (itemStats) {
        ShowLook(*itemStats, statsType);
    }
    _amount->SetText(amount);
    _amount->SetActive(!amount.empty());
}

void PVL_ItemPrefab::ShowLook(const Stats& itemStats, Stats::Type statsType) {
    // The id names the record's real kind, which makes the casts below safe.
    if (Stats::TypeOf(itemStats.Id) != statsType) return;

    using enum Stats::Type;
    if (statsType == Striker) {
        ShowPicture(*_item, static_cast<const StrikerStats&>(itemStats).Sprite);
    } else if (statsType == Gift) {
        ShowPicture(*_item, static_cast<const GiftStats&>(itemStats).Sprite);
    } else if (statsType == Puck) {
        const auto& pucks = static_cast<const PucksStats&>(itemStats);
        _whitePuck->SetSprite(pucks.WhiteSprite);
        _blackPuck->SetSprite(pucks.BlackSprite);
        _redPuck->SetSprite(pucks.RedSprite);
        // The three pucks share one parent, which is switched on as a whole.
        _pucks->SetActive(true);
    } else if (statsType == Frame) {
        const auto& frame = static_cast<const FrameStats&>(itemStats);
        ShowPicture(*_frame, frame.Frame);
        ShowPicture(*_badge, frame.BadgeSprite);
    } else if (statsType == Bubble) {
        const auto& bubble = static_cast<const BubbleStats&>(itemStats);
        ShowPicture(*_bubble, bubble.Sprite);
        _bubble->SetColor(bubble.BubbleColor);
        // The shine sits on the same element as the bubble image, so it is enabled by itself and
        // the node stays active.
        _bubbleShine->SetEnabled(bubble.Shine);
    } else if (statsType == FontColor) {
        _nameColorText->SetColor(static_cast<const FontColorStats&>(itemStats).LocalColor);
        _nameColorText->SetActive(true);
    }
}

}  // namespace Pelvar
