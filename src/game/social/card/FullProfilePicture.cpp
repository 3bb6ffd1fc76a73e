/*
 * Slides a player's picture up over the card and back down. Show starts two things that end
 * independently: the slide, and the fetch of the large picture, which brightens the darkened image
 * when it arrives. The _up flag keeps openings and closings paired, and _shows tells a fetch
 * whether it belongs to the latest opening. Each slide takes _slideLock and releases it on
 * completion.
 */
#include "game/social/card/FullProfilePicture.h"

#include "engine/tween/Tweens.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float InSeconds = 0.3f;
constexpr float OutSeconds = 0.25f;
constexpr Color Waiting{0.3f, 0.3f, 0.3f, 1};

}  // namespace

REGISTER_COMPONENT(FullProfilePicture);

Color FullProfilePicture::EdgeColour(const Sprite& picture) {
    // A small copy is enough for one pixel, and the corner of a picture survives shrinking.
    const base::Picture pixels = picture.ToPicture(16);
    if (pixels.Empty()) return Color::Black();
    // Rows run from the top, so the last one holds the bottom-left pixel: row 15 in a copy 16 rows
    // high. A byte of 51 becomes 51 / 255 = 0.2.
    const std::uint8_t* corner = pixels.At(0, pixels.Height - 1);
    return {corner[0] / 255.0f, corner[1] / 255.0f, corner[2] / 255.0f, corner[3] / 255.0f};
}

void FullProfilePicture::SetPicture(const Sprite& picture) {
    Picture->SetSprite(picture);
}

void FullProfilePicture::Show(const std::string& avatarUrl, const std::string& userId, Color background) {
    if (_up) return;
    _up = true;
    const int show = ++_shows;
    Background->SetColor(background);
    Picture->SetColor(Waiting);
    Loading->SetActive(true);
    PelvarCloudMethods::GetFullUserAvatar(avatarUrl, userId, Guard([this, show](const Sprite& picture) {
                                              // A picture asked for by show 1 that arrives during
                                              // show 2 finds _shows at 2 and is dropped. An empty
                                              // one leaves the small picture in place.
                                              if (show != _shows || !picture) return;
                                              Loading->SetActive(false);
                                              Picture->SetColor(Color::White());
                                              Picture->SetSprite(picture);
                                          }),
                                          {}, Guard([this, show] {
                                              if (show == _shows) Loading->SetActive(false);
                                          }));

    _slideLock.Take(TypeName());
    Holder->SetActive(true);
    const float height = Holder->Size().y;
    Holder->SetAnchoredPosition({0, -height});
    _slide.Kill();
    _slide = Tweens::AnchorMoveY(*Holder, 0, InSeconds)
                 .SetEase(AnimationCurves::STANDARD_EASE_IN())
                 .OnComplete(*this, [this] { _slideLock.Release(); });
    BackManager::RegisterBack(Guard([this] { Hide(); }), this);
}

void FullProfilePicture::Hide() {
    if (!_up) return;
    _up = false;
    _slideLock.Take(TypeName());
    _slide.Kill();
    // Closing in the middle of the opening slide first jumps to the rest position, so the way down
    // is always the full height: from 0 to -800 for a holder 800 high.
    Holder->SetAnchoredPosition({0, 0});
    _slide = Tweens::AnchorMoveY(*Holder, -Holder->Size().y, OutSeconds)
                 .SetEase(AnimationCurves::DECCELERATE_EASE())
                 .OnComplete(*this, [this] {
                     _slideLock.Release();
                     // Deactivated only once the slide is over, or the picture would vanish at
                     // once instead of sliding away.
                     Holder->SetActive(false);
                 });
}

}  // namespace Pelvar
