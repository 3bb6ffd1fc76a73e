#pragma once

#include <optional>
#include <vector>

#include "game/foundation/Prelude.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Pelvar {

class Hole;
class PuckDisc;
class StrikerDisc;
class StrikerSlider;

/// Builds what a match and the tutorial have in common, at the world's origin: camera, ground, table, walls,
/// pockets, sliders and the holder of the sounds. Add it before everything in the scene that uses it.
class Board : public Component {
public:
    Ref<Camera> Cam;
    Ref<Node> ElementsHolder;
    Ref<Node> BoardHolder;
    Ref<SpriteRenderer> GameBoard;
    Ref<SpriteRenderer> TintSprite;
    Ref<SpriteRenderer> GlowSprite;
    Ref<SpriteRenderer> VIPPattern;
    /// One layer for each use of powder, all transparent at first.
    std::vector<Ref<SpriteRenderer>> PowderLevels;
    std::vector<Ref<Hole>> Holes;
    /// By side of the board.
    std::vector<Ref<StrikerSlider>> Sliders;
    Ref<Node> PucksHolder;
    Ref<Node> PucksRendererParent;
    /// The discs, whatever their kind.
    std::vector<Ref<PuckDisc>> AllPucks;
    Ref<StrikerDisc> Striker;

    /// The camera's half height for a screen of that width over height.
    static float CameraSizeFor(float aspect);
    /// The camera's angle and position that bring that side of the board to the bottom of the screen.
    static float CameraRotationFor(int side);
    static Vec2 CameraPositionFor(int side);

    /// The index of the pocket that a disc touches, if the disc is far enough over it to fall.
    std::optional<int> PocketReached(const Node& disc, const Node& touched) const;

    void Awake() override;

protected:
    /// Adds the discs and whatever else the scene has. They wake together with the rest.
    virtual void Furnish() = 0;

private:
    void BuildTable();
    void BuildWallsAndPockets();
};

}  // namespace Pelvar
