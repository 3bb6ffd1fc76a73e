/*
 * Lays a small profile over the card and moves its picture between the card's small picture and
 * its own resting place. Show fills the widgets, measures both rectangles, puts the picture over
 * the small one and starts the opening sequence. Hide runs the way back from those measurements
 * and restores the resting rectangle at the end. Both directions share one sequence, and both hold
 * the back lock and the raycast blocker until it finishes.
 */
#include "game/social/card/OtherPlayerProfile.h"

#include "engine/tween/Tweens.h"
#include "game/social/card/CardText.h"
#include "game/social/card/FriendStatusSprites.h"
#include "game/social/card/FullProfilePicture.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float Seconds = 0.25f;
// Staggers the two halves of each animation. On opening, the content fades in from 0.15 to 0.40 s,
// after the picture has set off; on closing, the content starts fading at once and the picture
// leaves at 0.15 s.
constexpr float Delay = 0.15f;

Vec2 CentreOf(const Node& node) {
    return node.WorldRect().Center();
}
Vec2 SizeOf(const Node& node) {
    return node.WorldRect().Size();
}

}  // namespace

REGISTER_COMPONENT(OtherPlayerProfile);

// Takes a size in world units and divides it by the node's world scale, because SetSize works in
// the node's own units: a world width of 100 at scale 2 becomes 50.
void OtherPlayerProfile::Place(Vec2 worldPosition, Vec2 size) {
    Node& picture = ViewFullPictureButton->GetNode();
    const Vec2 scale = picture.WorldScale();
    picture.SetSize({size.x / scale.x, size.y / scale.y});
    picture.SetPosition(worldPosition);
}

void OtherPlayerProfile::Show(std::shared_ptr<PlayerMiniProfile> profile, FullProfilePicture& fullPicture,
                              Node& smallPicture, Action backCallback) {
    // Still true while closing, since the node stays active until the last step. Going on would
    // measure the picture in mid-flight and lose its resting place.
    if (IsOpen()) return;
    _profile = std::move(profile);
    _fullPicture = fullPicture;
    const PlayerMiniProfile& shown = *_profile;
    CardText::ShowFlag(*FlagImage, shown.CountryCode);
    CardText::ShowName(*ProfileName, shown.DisplayName);
    ProfileId->SetText(CardText::PlayerId(shown.PlayerId));
    CardText::ShowStatistics(shown.PlayerStats, *Games, *Wins, *Streak);
    FriendAction->Refresh(_profile);

    ViewFullPictureButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        _fullPicture->Show(_profile->AvatarUrl, _profile->UserId,
                           FullProfilePicture::EdgeColour(PlayerPicture->Avatar->GetSprite()));
    });
    PlayerPicture->SetPlayerPicture(shown.AvatarUrl, shown.UserId, shown.PlayerStats.IsVIP(),
                                    [this](const Sprite& picture) {
                                        // The avatar may arrive late. Once this profile is closing
                                        // or closed, it must not replace what the full-size view
                                        // shows.
                                        if (IsOpen() && !_closing) _fullPicture->SetPicture(picture);
                                    });

    _backCallback = std::move(backCallback);
    _smallPictureGameObject = smallPicture;
    GetNode().SetActive(true);
    Node& picture = ViewFullPictureButton->GetNode();
    // All four values, and the resting size below, are read before Place moves the picture;
    // afterwards its resting rectangle could no longer be measured.
    _smallPicturePosition = CentreOf(smallPicture);
    _smallPictureSize = SizeOf(smallPicture);
    _originalPicturePosition = CentreOf(picture);
    _originalPictureSize = SizeOf(picture);
    // The picture has a size of its own, so its size and its size delta are the same.
    const Vec2 restingSize = picture.SizeDelta();
    Place(_smallPicturePosition, _smallPictureSize);

    ParentCanvasGroup->SetAlpha(0);
    PictureCanvasGroup->SetAlpha(1);
    BackgroundCanvasGroup->SetAlpha(0);
    RaycastBlocker->SetActive(true);
    _animating.Take(TypeName());
    BackManager::RegisterBack(Guard([this] { Hide(); }), this);
    // Goes through the back manager instead of calling Hide, so a tap on the background and the
    // back key take the same route.
    Background->OnClick.Replace(*this, [] { BackManager::Instance().Back(); });
    // The moving picture stands in for the small one until Hide has finished.
    smallPicture.SetActive(false);

    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    _motion.Kill();
    _motion = Sequence(*this)
                  .Join(Tweens::Fade(*BackgroundCanvasGroup, 1, Seconds).SetEase(ease))
                  .Join(Tweens::Move(picture, _originalPicturePosition, Seconds).SetEase(ease))
                  .Join(Tweens::SizeDelta(picture, restingSize, Seconds).SetEase(ease))
                  .Insert(Delay, Tweens::Fade(*ParentCanvasGroup, 1, Seconds).SetEase(ease))
                  .AppendCallback([this] {
                      RaycastBlocker->SetActive(false);
                      _animating.Release();
                  });
}

void OtherPlayerProfile::Hide() {
    // IsOpen stays true during the closing animation, so the flag is what stops a second Hide from
    // restarting it.
    if (!IsOpen() || _closing) return;
    _closing = true;
    // Closing starts from full opacity, even if the opening was cut short.
    ParentCanvasGroup->SetAlpha(1);
    PictureCanvasGroup->SetAlpha(1);
    BackgroundCanvasGroup->SetAlpha(1);
    RaycastBlocker->SetActive(true);
    _animating.Take(TypeName());

    Node& picture = ViewFullPictureButton->GetNode();
    const Vec2 scale = picture.WorldScale();
    // The tween works in the node's own units, so the recorded world size is divided by the scale,
    // as in Place.
    const Vec2 smallSize{_smallPictureSize.x / scale.x, _smallPictureSize.y / scale.y};
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    _motion.Kill();
    _motion = Sequence(*this)
                  .Join(Tweens::Fade(*ParentCanvasGroup, 0, Seconds).SetEase(ease))
                  .Insert(Delay, Tweens::Move(picture, _smallPicturePosition, Seconds).SetEase(ease))
                  .Insert(Delay, Tweens::SizeDelta(picture, smallSize, Seconds).SetEase(ease))
                  .Insert(Delay, Tweens::Fade(*BackgroundCanvasGroup, 0, Seconds).SetEase(ease))
                  .AppendCallback([this] {
                      RaycastBlocker->SetActive(false);
                      _animating.Release();
                      Call(_backCallback);
                      // The small picture may have gone while this profile was up.
                      if (_smallPictureGameObject) _smallPictureGameObject->SetActive(true);
                      GetNode().SetActive(false);
                      // The next Show measures the resting rectangle from the picture itself, so
                      // it must be back there before then.
                      Place(_originalPicturePosition, _originalPictureSize);
                      _closing = false;
                  });
}

}  // namespace Pelvar
