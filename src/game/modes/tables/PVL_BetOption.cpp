/*
 * Fills a table's card with its name, stakes, picture and tint, and sizes and darkens it by its
 * distance from the middle of the screen. SetTierInfo shows the table and binds the buttons;
 * ShowTier alone changes the table and leaves the buttons bound as they were. Parts that the
 * layout lacks are skipped.
 */
#include "game/modes/tables/PVL_BetOption.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float RingDegreesPerFrame = 0.75f;

/// Keeps the colour's saturation, value and alpha.
Color WithHue(Color color, int degrees) {
    const auto [low, high] = std::minmax({color.r, color.g, color.b});
    // Negative degrees wrap round: -90 becomes 270, which is sector 4.5.
    const float sector = static_cast<float>((degrees % 360 + 360) % 360) / 60;
    const auto channel = [&](float offset) {
        const float place = std::fmod(offset + sector, 6.0f);
        // At 120 degrees green gets the high value, red and blue the low one. This needs Lerp to
        // hold its factor between 0 and 1, as the minimum can be negative.
        return Lerp(high, low, std::min(place, 4 - place));
    };
    return {channel(5), channel(3), channel(1), color.a};
}

}  // namespace

REGISTER_COMPONENT(PVL_BetOption);

void PVL_BetOption::SetTierInfo(const PVL_Tier& tier, Action playButtonCallback,
                                Action friendPlayButtonCallback) {
    ShowTier(tier);
    Bind(PlayButton, PVL_UiAudioManager::MainActionButton, std::move(playButtonCallback));
    Bind(PlayWithFriendsButton, PVL_UiAudioManager::MinorActionButton, std::move(friendPlayButtonCallback));
}

void PVL_BetOption::ShowTier(const PVL_Tier& tier) {
    _tierStats = tier;
    if (BoardPreview) {
        const auto* look = GameStatics::AllData().Find<TierStats>(tier.TierStatId);
        BoardPreview->SetSprite(look ? look->BoardPreviewPrefab : Sprite());
    }
    ShowName();
    if (PrizeText) PrizeText->SetText(Extensions::ToKFormat(tier.Reward));
    if (PriceText) PriceText->SetText(Extensions::ToKFormat(tier.Price));
    for (const auto& gradient : Gradients) {
        // Only the hue changes, so showing one table after another does not wear the colours down.
        gradient->From = WithHue(gradient->From, tier.StartHue);
        gradient->To = WithHue(gradient->To, tier.EndHue);
    }
}

void PVL_BetOption::ShowFree() {
    if (PriceText) PriceText->SetText("0");
    if (PrizeText) PrizeText->SetKey("Challenge-No-Reward");
}

// A table that an operator has added has no translation.
void PVL_BetOption::ShowName() const {
    if (!_name) return;
    if (const std::string key = "Table-" + _tierStats.Name; Translation::Instance().Find(key)) {
        _name->SetKey(key);
    } else {
        _name->SetUnshapedText(_tierStats.Name);
    }
}

void PVL_BetOption::Bind(Ref<Button> button, const AudioClip& sound, Action callback) {
    if (!button) return;
    // Replace keeps a second SetTierInfo from leaving the earlier table's callback on the button.
    button->OnClick.Replace(*this, [sound, callback = std::move(callback)] {
        PVL_UiAudioManager::PlaySound(sound);
        Call(callback);
    });
}

void PVL_BetOption::Transition() {
    if (!GetNode().ActiveInHierarchy()) return;
    const float half = Screen::Width / 2;
    // The distance is 0 in the middle and 1 at the screen's edge. Halfway, at 0.5, the card has a
    // scale of 0.925 and a shade of 0.25.
    const float distance = std::abs(GetNode().WorldRect().Center().x - half) / half;
    GetNode().SetLocalScale(1 - 0.15f * Clamp01(distance));
    if (BlackFade) BlackFade->SetColor(Color::Black().WithAlpha(Clamp01(distance * 0.5f)));
}

void PVL_BetOption::Update() {
    if (GoldRadial) GoldRadial->SetLocalRotation(GoldRadial->LocalRotation() - RingDegreesPerFrame);
}

}  // namespace Pelvar
