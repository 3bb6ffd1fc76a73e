/*
 * Draws the aim around the striker: a power circle, an arrow for the pull, a dotted line onwards
 * and a marker at the first thing in the way. Awake builds the parts below one scaled frame and
 * hides them; Draw then moves the frame to the striker and refreshes the parts for the current
 * force. Line points are in the frame's own units while the physics casts use world units, so cast
 * results are divided by Scale before they are drawn.
 */
#include "game/match/discs/AimDisplay.h"

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/Scenery.h"
#include "game/match/discs/StrikerDisc.h"

namespace Pelvar {
namespace {

constexpr float Scale = StrikerDisc::StrikerScale;
constexpr float ArrowHeadSize = 1.7f;
constexpr float DeflectionLength = 11.5f;
constexpr Color Red{1, 0, 0, 1};

LineRenderer& AddLine(Node& parent, std::string name, float width) {
    auto& line = parent.CreateChild(std::move(name)).Add<LineRenderer>();
    // The points are relative to the node, so the lines move and scale with the frame.
    line.UseWorldSpace = false;
    line.StartWidth = line.EndWidth = width;
    line.SortingOrder = BoardOrder::Aim;
    return line;
}

}  // namespace

void AimDisplay::Awake() {
    Node& frame = GetNode();
    frame.SetLocalScale(Scale);
    _circleRenderer = AddPicture(frame, "Circle", "board/power", 3, BoardOrder::PowerCircle);
    _circleRenderer->SetAlpha(0.5f);

    // The dark edge is wider than the line, 0.44 against 0.3, which leaves a rim of 0.07 on either
    // side.
    _lineCursorEdge = AddLine(frame, "LineCursorEdge", 0.44f);
    _lineCursorEdge->SetColor(Color::Black().WithAlpha(0.35f));
    LineCursor = AddLine(frame, "LineCursor", 0.3f);
    LineCursor->DotSpacing = _lineCursorEdge->DotSpacing = 0.75f;

    CollisionCursorHolderTr = frame.CreateChild("CollisionCursorHolder");
    CollisionCursorLine = AddLine(*CollisionCursorHolderTr, "CollisionCursorLine", 0.22f);
    CollisionCursorLine->EndColor = Color::White().WithAlpha(0.15f);
    // Divided by Scale because the frame multiplies by it again; the marker thus has the striker's
    // true size.
    CollisionCircle = AddPicture(*CollisionCursorHolderTr, "CollisionCircle", "board/marker",
                                 2 * StrikerDisc::Radius() / Scale, BoardOrder::Aim);

    _arrowEdge = AddLine(frame, "ArrowEdge", 0.66f);
    _arrowEdge->SetColor(_lineCursorEdge->GetColor());
    _arrowHead = AddPicture(frame, "ArrowHead", "board/arrow-head", ArrowHeadSize, BoardOrder::Aim);
    // Puts the right-hand end of the picture on the node's position, so DrawArrow can place the
    // head by its tip.
    _arrowHead->Pivot = {1, 0.5f};
    ArrowRenderer = AddLine(frame, "Arrow", 0.48f);
    Hide();
}

void AimDisplay::Hide() {
    // After this, Draw shows the circle and the arrow but no line or marker until the flag is set
    // again.
    _cursorShown = false;
    SetActive(false);
}

void AimDisplay::Draw(Vec2 striker, Vec2 force, bool preview) {
    SetActive(true);
    GetNode().SetPosition(striker);
    // The circle's scale goes from 0.7 without force to 3.9 at MaxForce.
    _circleRenderer->GetNode().SetLocalScale(force.Length() / StrikerDisc::MaxForce * 3.2f + 0.7f);
    DrawArrow(force);

    const Vec2 direction = force.Normalized();
    // The arrow's tip, where the dotted line begins: half a unit for each unit of force, beyond
    // ArrowStart.
    const Vec2 tip = direction * ArrowStart + force * 0.5f;
    // Set before DrawPreview, which may turn the line red; without a preview nothing else would
    // take the red away.
    LineCursor->SetColor(Color::White());
    const Vec2 end = preview ? DrawPreview(force)
                             : force * 0.5f * LineCursorScale + direction * (ArrowStart + CursorLength);
    // Where something stands within the arrow's reach, there is no way left to show.
    const bool reachesOn = Dot(end - tip, direction) > 0;
    for (const auto& line : {LineCursor, _lineCursorEdge}) {
        line->Points = {tip, end};
        line->SetEnabled(_cursorShown && reachesOn);
    }
    CollisionCursorHolderTr->SetActive(_cursorShown && preview);
}

void AimDisplay::DrawArrow(Vec2 force) {
    const Vec2 direction = force.Normalized();
    const Vec2 start = direction * ArrowStart;
    const float length = force.Length() * 0.5f;
    // A short pull shrinks the head instead of letting it reach back past the start. A force of 2
    // gives a length of 1, so the head is 1 long and not 1.7.
    const float headLength = std::min(length, ArrowHeadSize);
    // Fades the arrow from white at no force to full red at MaxForce and above.
    const float pallor = 1 - std::min(force.Length() / StrikerDisc::MaxForce, 1.0f);
    const Color color{1, pallor, pallor, 1};

    // The shaft stops 0.7 of a head short of the tip, so head and shaft overlap and show no gap.
    ArrowRenderer->Points = _arrowEdge->Points = {start, start + direction * (length - headLength * 0.7f)};
    ArrowRenderer->SetColor(color);
    _arrowHead->SetColor(color);
    Node& head = _arrowHead->GetNode();
    head.SetLocalPosition(start + direction * length);
    head.SetLocalRotation(std::atan2(force.y, force.x) * RadiansToDegrees);
    head.SetLocalScale(headLength / ArrowHeadSize);
}

Vec2 AimDisplay::DrawPreview(Vec2 force) {
    const Vec2 origin = GetNode().Position();
    const Vec2 direction = force.Normalized();
    const float radius = StrikerDisc::Radius();
    // Grows with the pull up to a force of 7: 3.5 looks 15 units ahead, 7 or more looks 30.
    const float reach = std::min(force.Length() / 7, 1.0f) * 30;
    const auto hit =
        Physics::CircleCast(origin, radius, direction, reach, MaskOf(Layers::Board) | MaskOf(Layers::Puck));

    const bool pocket = hit && WarnsOfPockets && hit->Other->Tag == Tags::Pocket;
    LineCursor->SetColor(pocket ? Red : Color::White());
    CollisionCircle->SetColor(pocket ? Red : Color::Black());
    // Otherwise the deflection of a puck hit earlier would stay when the aim moves on to a wall or
    // to nothing.
    CollisionCursorLine->Points.clear();
    if (!hit) {
        CollisionCursorHolderTr->SetLocalPosition(direction * reach);
        return direction * (reach - radius + ArrowStart) * LineCursorScale;
    }

    // The centroid is the centre of the cast circle at contact, so the marker shows where the
    // striker will be.
    CollisionCursorHolderTr->SetPosition(hit->Centroid);
    if (Tags::IsPuck(*hit->Other)) {
        // The puck is pushed against the surface normal, which points back at the striker. The
        // line starts at the point of contact, given relative to the marker's centre.
        CollisionCursorLine->Points = {(hit->Point - hit->Centroid) / Scale, hit->Normal * -DeflectionLength};
    }
    // The hit distance is measured to the striker's centre; taking off one radius ends the line at
    // the marker's rim.
    return direction * ((hit->Distance - radius) / Scale + ArrowStart) * LineCursorScale;
}

}  // namespace Pelvar
