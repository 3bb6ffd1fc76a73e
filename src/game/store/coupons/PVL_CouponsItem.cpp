/*
 * Fills one reward tile and runs the flight of small coins for a coin grant. Every setter goes
 * through ShowItem, which first clears what an earlier coin grant left, so a tile can be reused
 * for another kind of reward. SetCoins then starts the count-up, lays out the small coins and
 * launches them in a routine timed by CountSteps. The coins are pooled for the tile's life, and
 * disabling the tile stops further launches.
 */
#include "game/store/coupons/PVL_CouponsItem.h"

#include "engine/core/Random.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

/// Where the coin counter stands: the top right corner of the 520 x 924 screen.
constexpr Vec2 CoinCounter{520 - 40, 924 - 30};

// Any negative number of days reads as permanent, not only -1.
std::string DaysText(int days) {
    return days < 0 ? Translation::Get("Store-Permanent") : Extensions::ToAbsoluteDays(days);
}

}  // namespace

REGISTER_COMPONENT(PVL_CouponsItem);

int PVL_CouponsItem::CountSteps(int amount) {
    // The count-up's own steps, in single precision, so that the last coin lands as the count ends.
    const float target = static_cast<float>(amount);
    float sum = 0;
    float t = 0;
    int steps = 0;
    // Each pass adds a growing share of what is left, until 10 or less remain. For 11 coins the
    // sum runs 0, 0.11, 0.33, 0.65, 1.06 and passes 1 after 5 steps. The share reaches 1 after
    // about a hundred passes, which bounds the loop; 10 coins or fewer never enter it.
    while (sum < target - 10) {
        sum += std::clamp(t, 0.0f, 1.0f) * (target - sum);
        ++steps;
        t += 0.01f;
    }
    return steps;
}

void PVL_CouponsItem::SetVIP(int days) {
    ShowItem(nullptr, {}, Sprite::Load("items/vip"), DaysText(days));
}

void PVL_CouponsItem::SetCoins(int amount) {
    ShowItem(nullptr, {}, FeedbackManager::CoinSprite(), "0");
    // The limit of 10 matches CountSteps, which gives 0 steps up to there. ShowItem has to come
    // before PrepareSmallCoins, because it hides the coins that the latter activates.
    FeedbackManager::UpdateFullNumbers(0, amount, _look->AmountLabel(), amount <= 10);
    PrepareSmallCoins();
    _smallCoinsRoutine.Stop();
    _smallCoinsRoutine = StartStep(FlySmallCoins(amount));
}

void PVL_CouponsItem::SetStriker(int days, const StrikerStats& striker) {
    ShowItem(&striker, Stats::Type::Striker, {}, DaysText(days));
}

void PVL_CouponsItem::SetPucks(int days, const PucksStats& pucks) {
    ShowItem(&pucks, Stats::Type::Puck, {}, DaysText(days));
}

void PVL_CouponsItem::SetGift(int days, const GiftStats& gift) {
    ShowItem(&gift, Stats::Type::Gift, {}, DaysText(days));
}

void PVL_CouponsItem::ShowItem(const Stats* stats, Stats::Type type, const Sprite& sprite,
                               const std::string& amount) {
    _smallCoinsRoutine.Stop();
    for (const Ref<Node>& coin : _smallCoins) coin->SetActive(false);
    _look->SetItem(stats, type, sprite, true, amount);
}

void PVL_CouponsItem::PrepareSmallCoins() {
    // Made once for the tile's life; each grant places them again.
    while (std::ssize(_smallCoins) < SmallCoinsCount)
        _smallCoins.emplace_back(&Layout::Instantiate("store/small-coin", *_smallCoinsParent));
    for (const Ref<Node>& coin : _smallCoins) {
        // A coin from the last grant may still be on its way to the counter; its old tween would
        // pull it off the new place.
        Tweens::Kill(*coin);
        const float size = Random::Range(25.0f, 45.0f);
        coin->SetSizeDelta({size, size});
        coin->SetAnchoredPosition({Random::Range(-10.0f, 10.0f), Random::Range(40.0f, 60.0f)});
        coin->SetLocalRotation(Random::Range(-10.0f, 10.0f));
        coin->SetLocalScale(1);
        coin->SetActive(true);
    }
}

Step PVL_CouponsItem::FlySmallCoins(int amount) {
    const int steps = CountSteps(amount);
    // Without steps there is no flight, and the wait below would divide by zero, so the coins just
    // laid out are hidden again.
    if (steps == 0) {
        for (const Ref<Node>& coin : _smallCoins) coin->SetActive(false);
        co_return;
    }
    for (const Ref<Node>& coin : _smallCoins) {
        // More steps mean quicker launches: with 50 steps the wait is 0.02 s before each coin,
        // half a second for all 25, and each coin then flies for one second.
        co_await Seconds(1.0 / steps);
        Tweens::Move(*coin, CoinCounter, 1)
            .SetEase(AnimationCurves::STANDARD_EASE_IN())
            .OnComplete(*coin, [coin] { coin->SetActive(false); });
    }
}

void PVL_CouponsItem::OnDisable() {
    _smallCoinsRoutine.Stop();
}

}  // namespace Pelvar
