/*
 * Animates one gift box, which bobs over its shadow while closed and, once opened, settles, loses
 * its lid and grows its content out of a glow. OnEnable starts the bob, and each cycle starts the
 * next until Opened is set. Open sets that flag, fills in the icon and amount, stops the bob and
 * then plays its stages on timers. The bob and the opening move the same box and shadow, so
 * KillTweens has to run between them.
 */
#include "game/social/gifts/PVL_ReceivedGift.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ReceivedGift);

namespace {

constexpr Color VipBack{0.55f, 0.34f, 0.84f, 1};
/// An opened box rests on its shadow, as at the foot of its bob, and above the bottom of the page, which cuts
/// off whatever lies below it.
constexpr float OpenedBoxY = -25;

/// A fully saturated colour at full value.
Color Hue(float hue) {
    // The whole part of h picks one of six stretches of the colour wheel, and x is the channel
    // that rises or falls along it. A hue of 0.25 gives h = 1.5 and x = 0.5, so case 1 returns
    // {0.5, 1, 0}. A hue of 1 gives h = 6, which wraps to case 0 with x = 0, the same red as a hue
    // of 0.
    const float h = hue * 6;
    const float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
    switch (static_cast<int>(h) % 6) {
        case 0: return {1, x, 0, 1};
        case 1: return {x, 1, 0, 1};
        case 2: return {0, 1, x, 1};
        case 3: return {0, x, 1, 1};
        case 4: return {x, 0, 1, 1};
        default: return {1, 0, x, 1};
    }
}

/// The coins or VIP days that the gift holds; a pack that the catalogue no longer lists shows as coins.
void ShowContent(const PVL_ReceivedGift& page, Image& icon, Label& amount) {
    const GameData& data = GameStatics::Data();
    if (!page.IsCoinGift()) {
        if (page.GiftType == GiftInfo::Type::Iap) {
            if (const auto* pack = data.FindIAPWithId(page.GiftProductId())) {
                icon.SetSprite(Sprite::Load("items/coins"));
                return amount.SetText(
                    Extensions::ToKFormat(static_cast<const InAppPurchase*>(pack)->DiscountedAmount()));
            }
        } else if (const auto found =
                       std::ranges::find(data.VIPPurchases, page.GiftProductId(), &VIPPurchase::ProductId);
                   found != data.VIPPurchases.end()) {
            icon.SetSprite(Sprite::Load("items/vip"));
            return amount.SetText(Translation::Format("Received-Gift-VIP-Days", found->Amount));
        }
    }
    // Coin gifts come here, and so do packs whose lookup above found nothing; the amount is then
    // the general one of the gift data.
    icon.SetSprite(Sprite::Load("items/coins"));
    amount.SetText(Extensions::ToKFormat(data.GiftData.GiftAmount));
}

}  // namespace

void PVL_ReceivedGift::OnEnable() {
    // OnDisable kills the bob, so a box that is still closed has to start it again whenever it is
    // enabled.
    if (!Opened) Hover();
}

void PVL_ReceivedGift::NewColor() {
    if (GiftType == GiftInfo::Type::Vip) {
        Back->SetColor(VipBack);
        Front->SetColor(Color::White());
        Lid->SetColor(Color::White());
        return;
    }
    const Color hue = Hue(Random::Range(0.0f, 1.0f));
    for (Image* part : {Back.operator->(), Front.operator->(), Lid.operator->()}) part->SetColor(hue);
}

void PVL_ReceivedGift::Hover() {
    // A cycle takes 3 seconds: 1.5 up to 30 while the shadow pales and shrinks, then 1.5 down to
    // -30 while it darkens and spreads. Opened is tested at the end of the cycle, before the next
    // begins.
    Tweens::AnchorMoveY(*Box, 30, 1.5f).SetEase(Ease::InOutSine).OnComplete(*this, [this] {
        Tweens::AnchorMoveY(*Box, -30, 1.5f).SetEase(Ease::InOutSine).OnComplete(*this, [this] {
            if (!Opened) Hover();
        });
        Tweens::Fade(*BoxShadow, 0.45f, 1.5f);
        Tweens::Scale(BoxShadow->GetNode(), 1.6f, 1.5f);
    });
    Tweens::Fade(*BoxShadow, 0.15f, 1.5f);
    Tweens::Scale(BoxShadow->GetNode(), 0.9f, 1.5f);
}

void PVL_ReceivedGift::KillTweens() {
    // The shadow's fade runs on its image and its scale on its node, so each needs a kill of its
    // own.
    Tweens::Kill(*Box);
    Tweens::Kill(*BoxShadow);
    Tweens::Kill(BoxShadow->GetNode());
}

void PVL_ReceivedGift::Open() {
    // Set before anything moves, so that the end of a bob cycle cannot start another one.
    Opened = true;
    ShowContent(*this, *ContentIcon, *ContentAmount);
    KillTweens();
    const auto accelerate = AnimationCurves::ACCELERATE_EASE();
    Tweens::AnchorMoveY(*Box, 0, 0.25f).SetEase(accelerate);
    Tweens::Fade(*BoxShadow, 0.15f, 0.25f).SetEase(accelerate);
    Tweens::Scale(BoxShadow->GetNode(), 1, 0.25f).SetEase(accelerate);
    // The box has settled after 0.25 seconds and rests until 0.5, when the lid lifts and fades.
    // The content follows at 0.7, while the lid is still fading.
    Invoke(0.5f, [this] {
        const auto easeIn = AnimationCurves::STANDARD_EASE_IN();
        Tweens::AnchorMoveY(*Box, OpenedBoxY, 0.5f).SetEase(easeIn);
        Tweens::Fade(*BoxShadow, 0.45f, 0.5f).SetEase(easeIn);
        Tweens::Scale(BoxShadow->GetNode(), 1.6f, 0.5f).SetEase(easeIn);
        Tweens::AnchorMoveY(Lid->GetNode(), 50, 0.5f).SetEase(easeIn);
        Tweens::Fade(*Lid, 0, 0.5f).SetEase(easeIn);
        Glow->GetNode().SetActive(true);
        Tweens::Fade(*Glow, 1, 0.5f).SetEase(easeIn);
    });
    Invoke(0.7f, [this] {
        Content->SetActive(true);
        // Starts from nothing, so that the content grows to full size as it rises out of the box.
        Content->SetLocalScale(0);
        Tweens::Scale(*Content, 1, 0.35f).SetEase(AnimationCurves::ACCELERATE_EASE());
        Tweens::AnchorMoveY(*Content, 110, 0.35f).SetEase(AnimationCurves::ACCELERATE_EASE());
    });
}

}  // namespace Pelvar
