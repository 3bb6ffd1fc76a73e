/*
 * Builds one side's slider and moves its knob and the striker together along the base line. Create
 * lays the parts out for the bottom side and turns them to the side asked for; afterwards the code
 * works with the one coordinate that runs along the base line, so the same drag and clamp serve
 * all four sides.
 */
#include "game/match/board/StrikerSlider.h"

#include "engine/tween/Tweens.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/board/Scenery.h"
#include "game/match/discs/DiscParts.h"

namespace Pelvar {

using namespace BoardNumbers;

StrikerSlider::StrikerSlider(int side) : _side(side) {}

StrikerSlider& StrikerSlider::Create(Node& parent, int side) {
    Node& root = parent.CreateChild(fmt::format("Slider{}", side));
    root.SetActive(false);
    auto& slider = root.Add<StrikerSlider>(side);

    // With side 1, (0, -BaseLine) becomes (-BaseLine, 0), the middle of the left side.
    const Vec2 middle = ToSide({0, -BaseLine}, side);
    slider.Base = {AddPoint(root, "BasePosition", middle),
                   AddPoint(root, "OutBoundsBase", ToSide({0, -OutOfBoundsBase}, side))};
    // The limits are set along the axis and not turned with ToSide, which would swap low and high
    // on sides 1 and 2. ClampAlong needs the low one to be the smaller.
    slider.LimitHigh = AddPoint(root, "LimitHigh", slider.WithAlong(middle, BaseLineEnd));
    slider.LimitLow = AddPoint(root, "LimitLow", slider.WithAlong(middle, -BaseLineEnd));

    const Vec2 trackMiddle = ToSide({0, -SliderTrack}, side);
    slider.MirrorBase = AddPoint(root, "MirrorBase", trackMiddle);
    // One clockwise quarter turn for each side, the same way as ToSide.
    slider.MirrorBase->SetLocalRotation(-90.0f * static_cast<float>(side));
    slider.MirrorBase->Add<SpriteRenderer>(Sprite::Load("board/track"), Vec2{2 * BaseLineEnd + 2.3f, 1.7f},
                                           BoardOrder::Slider);

    Node& knob = AddPoint(root, "PlayerMirror", trackMiddle);
    knob.Tag = side == 0 ? Tags::FirstKnob : Tags::OtherKnob;
    knob.Layer = Layers::Slider;
    // This radius sets how large an area takes the touch, independently of the KnobRadius used for
    // the pictures. HorizontalController finds the knob by the layer and tag set above.
    knob.Add<CircleCollider>(KnobTouchRadius).IsTrigger = true;
    slider.PlayerMirror = knob;

    const auto addPicture = [&knob](const char* name, const char* picture, float scale) -> SpriteRenderer& {
        return AddPicture(knob, name, picture, 2 * KnobRadius * scale, BoardOrder::Slider);
    };
    slider.StrikerShadow = addPicture("StrikerShadow", "discs/shadow", 1.3f).GetNode();
    slider.Glow = addPicture("Glow", "board/knob-glow", 1.7f).GetNode();
    slider.Glow->SetActive(false);
    slider.StrikerSprite = addPicture("StrikerSprite", "strikers/0", 1);
    slider.StrikerHighlight = addPicture("StrikerHighlight", "discs/highlight", 1);
    return slider;
}

Vec2 StrikerSlider::WithAlong(Vec2 point, float along) const {
    // Even sides have a base line along x, odd ones along y; the coordinate across it is left as
    // it was.
    return IsHorizontal() ? Vec2{along, point.y} : Vec2{point.x, along};
}

float StrikerSlider::ClampAlong(float along) const {
    return std::clamp(along, Along(LimitLow->Position()), Along(LimitHigh->Position()));
}

// With limits at -4 and 4 and the knob at 3, a touch at 6 puts knob and striker at 4 and returns
// 1. Held there, the next call returns 0, so pushing past the end counts as no move. Knob and
// striker each keep their own distance from the board's middle.
float StrikerSlider::DragTo(Vec2 point, Node& striker) const {
    const Vec2 before = PlayerMirror->Position();
    const float along = ClampAlong(Along(point));
    PlayerMirror->SetPosition(WithAlong(before, along));
    striker.SetPosition(WithAlong(striker.Position(), along));
    return along - Along(before);
}

void StrikerSlider::Fade(float alpha, float seconds) const {
    for (SpriteRenderer* sprite : GetNode().GetAllInChildren<SpriteRenderer>(true)) {
        Tweens::Fade(*sprite, alpha, seconds);
    }
}

void StrikerSlider::LateUpdate() {
    // Highlight and shadow are turned again on each late update; the striker's own picture is not.
    FaceCamera(StrikerHighlight->GetNode());
    FaceCamera(*StrikerShadow);
}

}  // namespace Pelvar
