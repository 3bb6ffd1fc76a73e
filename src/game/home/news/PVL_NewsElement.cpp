/*
 * Fills a news card from its record and keeps its look in step with the scrolling.
 * SetRemoteMessage sets up the button, texts and colours first, then requests the pictures, then
 * listens to the parent scroll view so that each change reruns Transition. Pictures arrive through
 * callbacks into one slot per language, and the card shows the slot of the current language.
 */
#include "game/home/news/PVL_NewsElement.h"

#include "base/Utf8.h"
#include "engine/device/Device.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/HexColor.h"
#include "game/home/news/NewsLinks.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/text/LanguageSelector.h"
#include "protocol/Storage.h"

namespace Pelvar {
namespace {

// The sideways distance from the view's centre at which Transition reaches its full effect.
constexpr float ScreenHalfWidth = 260;

// Text that does not parse as a colour gives transparent black instead of failing.
Color ColorOf(const std::string& hex) {
    return HexColor::HexToColor(hex).value_or(Color{0, 0, 0, 0});
}

}  // namespace

REGISTER_COMPONENT(PVL_NewsElement);

void PVL_NewsElement::SetRemoteMessage(const PVL_RemoteMessage& message, ScrollView& parentScroll) {
    _rm = message;
    _parentScroll = &parentScroll;
    // A record with a link but no title, or a title but no link, gets neither button nor glow.
    const bool hasButton = !_rm.Link.empty() && !_rm.Button_Title.empty();
    NewsButton->SetActive(hasButton);
    Glow->SetActive(hasButton);
    if (hasButton) SetUpButton();
    const bool hasDescription = !_rm.Description.empty();
    if (!_rm.Button_Title.empty()) LanguageSelector::ShowTexts(*ButtonText, _rm.Button_Title);
    if (hasDescription) LanguageSelector::ShowTexts(*DescriptionText, _rm.Description);
    DescriptionText->SetActive(hasDescription);
    FadeImage->SetActive(!hasDescription);
    DescriptionText->SetColor(ColorOf(_rm.DescriptionColor));
    FadeImage->SetColor(ColorOf(_rm.FadeColor));
    LoadPictures();
    parentScroll.OnValueChanged.Add(*this, [this](Vec2) { Transition(); });
    // The listener waits for a scroll change, so this first call gives the card its look before
    // that.
    Transition();
}

void PVL_NewsElement::SetUpButton() {
    ButtonGradient->From = ColorOf(_rm.ButtonStartColor);
    ButtonGradient->To = ColorOf(_rm.ButtonEndColor);
    GlowGradient->From = ButtonGradient->From;
    GlowGradient->To = ButtonGradient->To;
    ButtonText->SetColor(ColorOf(_rm.ButtonTextColor));
    NewsButton->OnClick.Replace(*this, [link = _rm.Link, external = _rm.ExternalLink] {
        if (external) {
            // Web addresses only, handed to the desktop without a shell.
            if (IsWebAddress(link)) Device::OpenUrl(link);
            // An external link leaves the news open, since Back is not reached.
            return;
        }
        BackManager::Instance().Back([link] { RunNewsLink(link); });
    });
}

void PVL_NewsElement::LoadPictures() {
    NewsImage->SetAlpha(0);
    Loading->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        // The three requests match the three slots of `_pictures`, and `i` ties each reply to its
        // language whatever the order of arrival.
        const std::string name = std::string(protocol::storage::News) + "/" + _rm.ID + "_" +
                                 base::ToUpper(LanguageSelector::LanguageAbbriv[i]) + ".jpg";
        FirebaseStorageClient::GetSpriteFromLocation(
            name, "", Guard([this, i](const Sprite& sprite) { OnPicture(i, sprite); }),
            Guard([this, i](auto) { _pictures[i] = {}; }), true, false);
    }
}

void PVL_NewsElement::OnPicture(int language, const Sprite& sprite) {
    // A language without a picture of its own shows another's.
    for (Sprite& slot : _pictures)
        if (!slot) slot = sprite;
    // Overwrites a borrowed picture too. If language 1 arrives first, it fills all three slots;
    // when language 0 follows, it replaces slot 0 alone.
    _pictures[language] = sprite;
    ShowCurrentPicture();
}

void PVL_NewsElement::ShowCurrentPicture() {
    const Sprite& sprite = _pictures[static_cast<int>(LanguageSelector::CurrentLanguage())];
    // A reply for another language often leaves the current slot unchanged, and this keeps it from
    // starting the fade again.
    if (!sprite || NewsImage->GetSprite() == sprite) return;
    NewsImage->SetSprite(sprite);
    Tweens::Fade(*NewsImage, 1, 0.2f).SetEase(AnimationCurves::ACCELERATE_EASE()).OnComplete(*this, [this] {
        Loading->SetActive(false);
    });
}

void PVL_NewsElement::Transition() {
    if (!_parentScroll) return;
    const Vec2 centre = _parentScroll->GetNode().Position();
    const float offset = GetNode().Position().x - centre.x;
    // At an offset of 130, e is 0.5: the scale becomes 1.125, the turn -10 and the darkening 0.4.
    // From 260 on, the clamp holds them at 1.25, -20 and 0.8.
    const float e = std::clamp(std::abs(offset) / ScreenHalfWidth, 0.0f, 1.0f);
    Holder->SetLocalScale(1 + 0.25f * e);
    Holder->SetLocalRotation(offset > 0 ? -20 * e : 20 * e);
    Color fade = BlackFade->GetColor();
    fade.a = 0.8f * e;
    BlackFade->SetColor(fade);
}

}  // namespace Pelvar
