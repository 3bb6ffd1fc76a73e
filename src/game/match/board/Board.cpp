/*
 * Builds the shared board in Awake: camera, table, walls, pockets and sliders, then whatever the
 * derived scene adds in Furnish. The order matters, because Furnish needs the holders and the
 * lists of discs are collected after it. Walls, pockets and sliders are made side by side through
 * ToSide, so the index in Sliders and Holes is the side. During play, PocketReached tells which
 * pocket a disc falls into.
 */
#include "game/match/board/Board.h"

#include "engine/core/Screen.h"
#include "engine/gui/Layout.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/board/Hole.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/board/Scenery.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/PuckDisc.h"
#include "game/match/discs/StrikerDisc.h"

namespace Pelvar {
namespace {

constexpr int Sides = 4;
constexpr int PowderUses = 3;
/// Covers the screen at any turn and zoom of the camera.
constexpr float BackdropSize = 84;

}  // namespace

using namespace BoardNumbers;

// Narrow screens need a taller view to fit the board's width. An aspect of 0.4615 or less gives
// 32.5, one of 0.5625 or more gives 28, and 0.512, halfway between, gives 30.25.
float Board::CameraSizeFor(float aspect) {
    const float wideness = Clamp01((aspect - 0.46153846f) / 0.100961536f);
    return 32.5f - 4.5f * wideness;
}

// DeltaAngle brings the angle into a half turn either way: side 3 gives -270, which becomes 90.
float Board::CameraRotationFor(int side) {
    return DeltaAngle(0, -90.0f * static_cast<float>(side));
}

Vec2 Board::CameraPositionFor(int side) {
    return ToSide({0, -CameraOffset}, side);
}

void Board::Awake() {
    // An empty mask: these two layers collide with nothing and only receive touches.
    Physics::SetLayerMeets(Layers::StrikerTouch, 0);
    Physics::SetLayerMeets(Layers::Slider, 0);
    Layout::Instantiate("match/board-ground");

    // Holds back the waking of what is built below until Awake ends, so those components find the
    // board's fields and lists already filled. It must stay ahead of the first child.
    const ActivationHold hold;
    GetNode().CreateChild("Sounds").Add<PVL_InGameAudioManager>();
    Cam = AddPoint(GetNode(), "Main Camera", CameraPositionFor(0)).Add<Camera>();
    Cam->OrthographicSize = CameraSizeFor(Screen::Width / Screen::Height);

    ElementsHolder = GetNode().CreateChild("ElementsHolder");
    BuildTable();
    BuildWallsAndPockets();
    for (int side = 0; side < Sides; ++side)
        Sliders.emplace_back(StrikerSlider::Create(*ElementsHolder, side));
    PucksHolder = AddPoint(*ElementsHolder, "PucksHolder", BoardNumbers::PucksHolder);
    PucksRendererParent = ElementsHolder->CreateChild("PucksRendererParent");
    Furnish();
    // Pucks are looked for under PucksHolder and the striker anywhere under ElementsHolder, so
    // Furnish has to place them there.
    for (PuckDisc* puck : PucksHolder->GetAllInChildren<PuckDisc>()) AllPucks.emplace_back(puck);
    Striker = ElementsHolder->GetInChildren<StrikerDisc>();
}

void Board::BuildTable() {
    BoardHolder = ElementsHolder->CreateChild("BoardHolder");
    TintSprite = AddPicture(*BoardHolder, "Tint", "board/tint", BackdropSize, BoardOrder::Tint);
    TintSprite->SetAlpha(0);
    VIPPattern = AddPicture(*BoardHolder, "VIPPattern", "board/pattern", BackdropSize, BoardOrder::Tint);
    VIPPattern->SetActive(false);
    GlowSprite = AddPicture(*BoardHolder, "Glow", "board/glow", Size * 1.4f, BoardOrder::Glow);
    GlowSprite->SetColor(Color::Black());
    GameBoard = AddPicture(*BoardHolder, "Table", "boards/offline", Size, BoardOrder::Table);

    // Each layer is turned a quarter further, to 0, 90 and 180 degrees, so that the same picture
    // does not lie exactly on itself.
    for (int level = 0; level < PowderUses; ++level) {
        SpriteRenderer& powder =
            AddPicture(*BoardHolder, "Powder", "board/powder", 2 * WallFace, BoardOrder::Powder);
        powder.GetNode().SetLocalRotation(90.0f * static_cast<float>(level));
        powder.SetAlpha(0);
        PowderLevels.emplace_back(powder);
    }
}

void Board::BuildWallsAndPockets() {
    // 2 * (13.5 + 4) = 35, the full outer width, so neighbouring walls overlap in the corners and
    // leave no gap.
    constexpr float Length = 2 * (WallFace + WallThickness);
    for (int side = 0; side < Sides; ++side) {
        // The centre lies half a thickness behind the face, at 13.5 + 2 = 15.5.
        Node& wall = AddPoint(*ElementsHolder, "Wall", ToSide({0, -WallFace - WallThickness / 2}, side));
        wall.Tag = Tags::Wall;
        wall.Layer = Layers::Board;
        // Only the position is turned, not the node, so the walls of odd sides swap width and
        // height.
        const Vec2 size = side % 2 == 0 ? Vec2{Length, WallThickness} : Vec2{WallThickness, Length};
        wall.Add<BoxCollider>(size).Material = WallMaterial;

        Node& pocket = AddPoint(*ElementsHolder, "Pocket", ToSide({-PocketOffset, -PocketOffset}, side));
        pocket.Tag = Tags::Pocket;
        pocket.Layer = Layers::Board;
        // A trigger reports the disc without pushing it away, so the disc can move on over the
        // pocket.
        pocket.Add<CircleCollider>(PocketTriggerRadius).IsTrigger = true;
        Holes.emplace_back(pocket.Add<Hole>());
    }
}

// Touching the trigger is not enough: the centres must be less than 0.9 apart. A disc at 1.0 gives
// no pocket yet, and neither does a touched node whose Hole is not in the list.
std::optional<int> Board::PocketReached(const Node& disc, const Node& touched) const {
    if (Distance(disc.Position(), touched.Position()) >= PocketReach) return std::nullopt;
    const auto found = std::ranges::find(Holes, Ref<Hole>(touched.Get<Hole>()));
    return found == Holes.end() ? std::nullopt : std::optional(static_cast<int>(found - Holes.begin()));
}

}  // namespace Pelvar
