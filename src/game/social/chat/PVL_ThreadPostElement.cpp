/*
 * Shows one chat post in a row that can be filled again with another post. `SetThreadPost` stores
 * the post and sets the visible parts from it; the click handlers, bound once in `Start`, read the
 * stored post when they run. Reporting goes from revealing the button through a confirmation to
 * the callback that came with the post.
 */
#include "game/social/chat/PVL_ThreadPostElement.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/location/LocationManager.h"
#include "game/foundation/GameStatics.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr float ReportSeconds = 0.25f;

}  // namespace

REGISTER_COMPONENT(PVL_ThreadPostElement);

void PVL_ThreadPostElement::Start() {
    ProfileButton->OnClick.Replace(*this, [this] {
        // Reads `_post` at the click, so a refilled row opens the card of its present author.
        if (const auto card = PVL_LevelThreeParent::Instance()->MiniProfile) card->Show(_post.UserId, false);
    });
    // A row without a report button gets none of the three report handlers.
    if (!ReportButton) return;
    RevealReportButton->OnClick.Replace(*this, [this] { ShowReport(); });
    CloseReportButton->OnClick.Replace(*this, [this] { HideReport(true); });
    ReportButton->OnClick.Replace(*this, [this] { ConfirmReport(); });
}

// Rows are reused, so optional parts are switched off as well as on; otherwise a flag or blocked
// mark of the former post would remain.
void PVL_ThreadPostElement::SetThreadPost(Post post) {
    _post = std::move(post);
    PlayerPicture->SetPlayerPicture(_post.AvatarUrl, _post.UserId, _post.IsVIP);
    GetNode().Name = _post.MessageId;

    if (GameStatics::IsPrevUser(_post.UserId)) {
        ProfileName->SetKey("Chat-Admin");
    } else {
        ProfileName->SetUnshapedText(_post.ProfileName);
    }
    ProfileName->SetColor(_post.FontColor);
    Border->SetColor(_post.BubbleColor);
    _shine->SetEnabled(_post.BubbleShine);

    if (FlagImage) {
        // A code without a flag shows none.
        const Sprite flag = _post.CountryCode.empty() ? Sprite() : LocationManager::FlagOf(_post.CountryCode);
        FlagImage->SetActive(static_cast<bool>(flag));
        if (flag) FlagImage->SetSprite(flag);
    }
    Message->SetUnshapedText(_post.Message);
    if (BlockedUser) BlockedUser->SetActive(PelvarPlayer::LocalPlayer().IsBlocked(_post.UserId));
    HideReport();
}

void PVL_ThreadPostElement::ConfirmReport() {
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Report-Message-Title"))
        .SetMessage(Translation::GetRaw("RU-Sure-Report-Message"))
        .SetType(ButtonType::TwoButtons)
        .OnSubmit(Translation::Get("Submit"), Guard([this] {
                      HideReport();
                      GetNode().SetActive(false);
                      Call(_post.ReportMessage);
                  }))
        .OnCancel(Translation::Get("Cancel"))
        .Show();
}

void PVL_ThreadPostElement::ShowReport() {
    if (!ReportBackCanvas) return;
    // Activated before the fade, which would otherwise run unseen.
    ReportBackCanvas->SetActive(true);
    FadeReport(0, 1);
}

void PVL_ThreadPostElement::HideReport(bool animated) {
    // A fade still running would write its own alpha and scale over the values set below.
    Tweens::Kill(*this);
    if (!ReportBackCanvas) return;
    if (!animated) {
        ReportBackCanvas->SetAlpha(0);
        ReportButton->GetNode().SetLocalScale(1);
        ReportBackCanvas->SetActive(false);
        return;
    }
    // Deactivated only at the end, so the fade out stays visible.
    FadeReport(1, 0).OnComplete(*this, [this] { ReportBackCanvas->SetActive(false); });
}

// Drives alpha and button scale from one value: at 0.5 the alpha is 0.5 and the scale 0.9.
Tween PVL_ThreadPostElement::FadeReport(float from, float to) {
    Tweens::Kill(*this);
    const auto pose = [this](float shown) {
        ReportBackCanvas->SetAlpha(shown);
        ReportButton->GetNode().SetLocalScale(Lerp(1.0f, 0.8f, shown));
    };
    // Applies the starting pose at once, without waiting for the tween's first update.
    pose(from);
    return Tweens::Value(*this, from, to, ReportSeconds, pose).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar
