/*
 * Builds the body and display nodes of the striker and the pucks, and moves a display after its
 * body. Both factories place, tag and layer the body, hand it to one shared builder for the
 * collider, rigidbody and sprites, and then set mass and drag on the result. The display hangs
 * beside the body rather than under it, so it does not inherit the body's motion and needs
 * FollowBody.
 */
#include "game/match/discs/DiscParts.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/match/board/Board.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/board/Scenery.h"

namespace Pelvar {
namespace {

using namespace BoardNumbers;

DiscParts MakeDisc(Node& body, Node& display, float radius, float scale, std::string_view picture,
                   int order) {
    body.SetLocalScale(scale);
    display.SetLocalScale(scale);
    // Starts the display on its body, so that the first follow has no distance to make up.
    display.SetPosition(body.Position());

    // Discs start as triggers: the pucks gather through one another, and the striker is placed over them.
    auto& collider = body.Add<CircleCollider>(radius);
    collider.IsTrigger = true;
    collider.Material = DiscMaterial;

    // In the node's own units, before its scale: a radius of 2 gives a face 4 wide and a shadow
    // 5.2 wide.
    const float size = 2 * radius;
    return {body,
            body.Add<Rigidbody>(),
            collider,
            display,
            AddPicture(display, "Face", picture, size, order),
            AddPicture(display, "Highlight", "discs/highlight", size, order),
            AddPicture(display, "Shadow", "discs/shadow", size * 1.3f, BoardOrder::Shadow)};
}

std::string_view DefaultPicture(std::string_view tag) {
    if (tag == Tags::Red) return "pucks/0-red";
    return tag == Tags::White ? "pucks/0-white" : "pucks/0-black";
}

}  // namespace

DiscParts DiscParts::MakeStriker(const Board& board) {
    Node& body = AddPoint(*board.ElementsHolder, "PlayerStriker-RigidBody", {0, -BaseLine});
    body.Tag = Tags::Striker;
    body.Layer = Layers::Striker;

    Node& grip = body.CreateChild("TouchCollider");
    grip.Tag = Tags::Striker;
    grip.Layer = Layers::StrikerTouch;
    // The body's scale applies to this child as well, and the division cancels it.
    grip.Add<CircleCollider>(StrikerTouchRadius / StrikerScale).IsTrigger = true;

    const DiscParts parts = MakeDisc(body, board.ElementsHolder->CreateChild("StrikerRenderer"),
                                     StrikerColliderRadius, StrikerScale, "strikers/0", BoardOrder::Striker);
    parts.Mover.Mass = StrikerMass;
    parts.Mover.Drag = StrikerDrag;
    parts.Mover.AngularDrag = StrikerAngularDrag;
    return parts;
}

DiscParts DiscParts::MakePuck(const Board& board, std::string name, std::string tag) {
    Node& body = AddPoint(*board.PucksHolder, name, -PucksHolder);
    body.Tag = std::move(tag);
    body.Layer = Layers::Puck;

    // The tag was moved into the body above, so from here on it must be read from there.
    const DiscParts parts =
        MakeDisc(body, board.PucksRendererParent->CreateChild(name + "Renderer"), PuckColliderRadius,
                 PuckScale, DefaultPicture(body.Tag), BoardOrder::Puck);
    parts.Mover.Mass = PuckMass;
    parts.Mover.Drag = PuckDrag;
    parts.Mover.FreezeRotation = true;
    return parts;
}

void FollowBody(Node& display, const Rigidbody& body, float share) {
    // The exponent makes the result independent of the frame rate. With a share of 0.5, a frame of
    // half a physics step goes about 0.29 of the way, and two such frames together go 0.5. A share
    // of 1 is taken apart because 0 to the power 0 is 1, which would leave the display behind in a
    // frame of no duration.
    const float part = share >= 1 ? 1 : 1 - std::pow(1 - share, Time::Delta() / World::PhysicsSeconds);
    display.SetPosition(Lerp(display.Position(), body.SmoothPosition(), part));
    display.SetRotation(display.Rotation() +
                        DeltaAngle(display.Rotation(), body.GetNode().Rotation()) * part);
}

void FaceCamera(Node& node) {
    if (const Camera* camera = Camera::Main()) node.SetRotation(camera->GetNode().Rotation());
}

}  // namespace Pelvar
