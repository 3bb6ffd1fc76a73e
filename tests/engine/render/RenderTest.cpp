/*
 * Checks drawing by rendering in software and reading pixels back. Many tests hang a Sketch, a
 * layer that runs a closure, in the world, take a screenshot with one pixel per screen unit and
 * look at chosen points; others keep a Renderer of their own to see what happens from frame to
 * frame. Screen points count y from the bottom, with the centre at 260, 462. The rest cover the
 * raster cache, damaged pictures, particles and a missing display.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ChangesOnlySurface.h"
#include "engine/render/Layer.h"
#include "engine/render/Painter.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareSurface.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/Window.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Rect Square{{100, 100}, {200, 200}};

class Sketch : public Layer {
public:
    Sketch(std::function<void(Painter&)> draw, int order) : _draw(std::move(draw)), _order(order) {}
    int DrawOrder() const override { return _order; }
    void Draw(Painter& painter) override { _draw(painter); }

private:
    std::function<void(Painter&)> _draw;
    int _order;
};

Sprite Pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return Sprite::FromPixels(width, height, rgba);
}

Sprite WhitePixel() {
    return Pixels(1, 1, {255, 255, 255, 255});
}

class RenderTest : public testing::Test {
protected:
    static Node& AddLayer(std::function<void(Painter&)> draw, int order = 0) {
        Node& node = Node::Create("Sketch");
        node.Add<Sketch>(std::move(draw), order);
        return node;
    }
    void Shoot() { _shot = Renderer::Screenshot(Screen::Width, Screen::Height); }
    void ShootOverBlack(const std::function<void(Painter&)>& draw) {
        // The black ground makes blended colours predictable. The closure refers to draw, which
        // may end with this call, so the node is switched off after the shot.
        Node& node = AddLayer([&](Painter& painter) {
            painter.DrawRect({{0, 0}, Screen::Size}, Color::Black());
            draw(painter);
        });
        Shoot();
        node.SetActive(false);
    }
    /// The pixel above and to the right of a screen point, as 0xRRGGBB.
    int At(float x, float y) const {
        // Rows of the picture run downwards, so y = 0 reads the last row, Height - 1.
        const std::uint8_t* pixel = _shot.At(int(x), _shot.Height - 1 - int(y));
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }

    World _world;
    base::Picture _shot;
};

TEST_F(RenderTest, DrawsNegativeLayersThenTheBoardThenTheOtherLayers) {
    AddLayer([](Painter& painter) { painter.DrawRect({{250, 450}, {270, 470}}, Blue); }, 0);
    // The green piece is made first but has the higher order, so it must cover the white one; blue
    // in layer 0 covers both, and red in layer -1 lies beneath.
    for (const auto& [color, order] : {std::pair{Green, 2}, {Color::White(), 1}}) {
        Node::Create("Piece").Add<SpriteRenderer>(WhitePixel(), Vec2{10, 10}, order).SetColor(color);
    }
    AddLayer([](Painter& painter) { painter.DrawRect({{0, 0}, Screen::Size}, Red); }, -1);
    Shoot();
    EXPECT_EQ(At(5, 5), 0xff0000);
    EXPECT_EQ(At(220, 462), 0x00ff00);
    EXPECT_EQ(At(260, 462), 0x0000ff);
}

TEST_F(RenderTest, TheCameraServesDrawingAndInputAlike) {
    auto& camera = Node::Create("Camera").Add<Camera>();
    // Half the view is 46.2 units for 462 pixels, so a unit is 10 pixels. The disc lies 10 units
    // along x from the camera, and a camera turned by 90 sees that as down: 462 - 100 = 362.
    camera.OrthographicSize = 46.2f;
    camera.GetNode().SetPosition({5, 0});
    camera.GetNode().SetRotation(90);
    Node& disc = Node::Create("Disc");
    disc.SetPosition({15, 0});
    disc.Add<SpriteRenderer>(WhitePixel(), Vec2{1, 1});
    Shoot();
    EXPECT_EQ(At(260, 362), 0xffffff);
    EXPECT_LT(Distance(Camera::Main()->ScreenToWorld({260, 362}), {15, 0}), 1e-3f);
}

TEST_F(RenderTest, ATranslucentBoxHasNoSeamsAndCrispSides) {
    ShootOverBlack([](Painter& painter) {
        painter.DrawBox({{100.3f, 100.3f}, {200.3f, 200.3f}}, {.Colors = Red.WithAlpha(0.5f), .Radius = 20});
    });
    for (int x = 100; x < 200; ++x) {
        // Half of red over black is 0x80; parts of the box that overlapped or left a gap would
        // show another value. The rows keep away from the corners of radius 20.
        for (int y = 120; y < 180; ++y) ASSERT_EQ(At(x, y), 0x800000) << x << ", " << y;
    }
    EXPECT_EQ(At(99, 150), 0);
    EXPECT_EQ(At(200, 150), 0);
    EXPECT_EQ(At(102, 102), 0);
}

TEST_F(RenderTest, ClearPixelsLeaveNoFringe) {
    ShootOverBlack([](Painter& painter) {
        painter.DrawRect(Square, Color::White());
        painter.DrawSprite(Pixels(2, 1, {255, 255, 255, 255, 0, 0, 0, 0}), Square);
    });
    // The clear pixel is black underneath, and stretching mixes it with its white neighbour; that
    // black must not darken the white ground. Red is packed highest, so this bounds red alone.
    for (int x = 100; x < 200; ++x) ASSERT_GE(At(x, 150), 0xfe0000) << x;
}

TEST_F(RenderTest, FillsShowTheRightQuarters) {
    // The flag turns the direction round and the last number picks where a radial fill starts. By
    // default a quarter runs clockwise from the top and so shows the top right; with 0 it starts
    // at the right and shows the bottom right.
    const std::pair<Fill, std::string> cases[] = {
        // Top right, bottom right, bottom left, top left.
        {{FillMethod::Horizontal, 0.5f}, "..##"},    {{FillMethod::Horizontal, 0.5f, true}, "##.."},
        {{FillMethod::Vertical, 0.5f}, ".##."},      {{FillMethod::Radial, 0.25f}, "#..."},
        {{FillMethod::Radial, 0.75f, true}, ".###"}, {{FillMethod::Radial, 0.25f, false, 0}, ".#.."},
        {{FillMethod::Radial, 0}, "...."},
    };
    for (const auto& [fill, expected] : cases) {
        ShootOverBlack([&](Painter& painter) { painter.DrawSprite(WhitePixel(), Square, {.Part = fill}); });
        std::string shown;
        for (const Vec2 at : {Vec2{175, 170}, {175, 130}, {125, 130}, {125, 170}})
            shown += At(at.x, at.y) ? '#' : '.';
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(RenderTest, MasksAndClipsNestAndEnd) {
    ShootOverBlack([](Painter& painter) {
        // Each of the dark points is shut out by one of these alone: 104, 195 by the round mask,
        // 150, 110 by the mask that starts at y = 120, and 190, 150 by the clip at 180.
        painter.PushClip({{0, 0}, {180, 924}});
        painter.PushMask(Square, 50);
        painter.PushMask(WhitePixel(), {{0, 120}, {520, 924}});
        painter.DrawRect({{0, 0}, Screen::Size}, Green);
        painter.PopMask();
        painter.PopMask();
        painter.PopClip();
        painter.DrawRect({{300, 300}, {310, 310}}, Red);
    });
    EXPECT_EQ(At(150, 150), 0x00ff00);
    for (const Vec2 outside : {Vec2{104, 195}, {150, 110}, {190, 150}})
        EXPECT_EQ(At(outside.x, outside.y), 0);
    EXPECT_EQ(At(305, 305), 0xff0000);
}

TEST_F(RenderTest, ShiftsHueAndBlursOnlyInsideTheRectangle) {
    ShootOverBlack([](Painter& painter) {
        painter.DrawSprite(Pixels(1, 1, {255, 0, 0, 255}), Square, {.Hsv = {.Hue = -1.0f / 3}});
        painter.BlurBeneath({{0, 0}, {150, 924}}, 8);
    });
    EXPECT_EQ(At(199, 150), 0x0000ff);
    // Just outside the square, which starts at 100, the blur brings in part of its blue; 199 lies
    // beyond the blurred area and stays full blue.
    EXPECT_THAT(At(98, 150), testing::AllOf(testing::Gt(0x30), testing::Lt(0xc0)));
}

TEST_F(RenderTest, FillingOnlyTheChangesGivesTheWholePicture) {
    struct Scene {
        float MaskedX = 90;
        bool HasBadge = false;
        bool BlueOnTop = true;
        bool Blurred = false;
    } scene;
    AddLayer([&](Painter& painter) {
        for (const bool blue : {!scene.BlueOnTop, scene.BlueOnTop})
            painter.DrawRect(Square, blue ? Blue : Red);
        painter.PushMask(Square, 50);
        painter.DrawBox({{scene.MaskedX, 90}, {scene.MaskedX + 30, 130}}, {.Radius = 8});
        painter.PopMask();
        if (scene.HasBadge) painter.DrawRect({{400, 800}, {420, 820}}, Green.WithAlpha(0.5f));
        if (scene.Blurred) painter.BlurBeneath({{0, 0}, Screen::Size}, 8);
    });
    SoftwareSurface surface;
    ChangesOnlySurface changes(surface);
    Renderer renderer(changes);
    // Each scene is drawn after the one before, with changes that a partial repaint could miss: a
    // masked box that moves by fractions, a translucent badge that comes and goes, a swapped order
    // of equal rectangles, and a blur that spreads a change beyond its own place.
    const Scene scenes[] = {{},
                            {101.3f},
                            {101.3f, true},
                            {150, false},
                            {150, false, false},
                            {150, false, false, true},
                            {160, true, false, true},
                            {160, true}};
    for (const Scene& next : scenes) {
        SCOPED_TRACE(&next - scenes);
        scene = next;
        EXPECT_TRUE(changes.Finish(renderer.Render(Screen::Size)));
        const Texture& again = renderer.Render(Screen::Size);
        EXPECT_FALSE(changes.Finish(again));
        Shoot();
        EXPECT_TRUE(SoftwareSurface::PixelsOf(again).ToPicture() == _shot);
    }
}

TEST_F(RenderTest, ASlowPictureHoldsUpNoFrameButIsInEveryScreenshot) {
    AddLayer([](Painter& painter) { painter.DrawSprite(Sprite::Load("boards/0"), Square); });
    SoftwareSurface surface;
    Renderer renderer(surface);
    const auto draw = [&] { return SoftwareSurface::PixelsOf(renderer.Render(Screen::Size)).ToPicture(); };
    const base::Picture first = draw();
    Shoot();
    // The first frame goes out without the finished picture, while the screenshot has it; frames
    // match once it has been rasterised.
    EXPECT_FALSE(first == _shot);
    while (renderer.Rasters().RasterizedCount() == 0) draw();
    EXPECT_TRUE(draw() == _shot);
}

TEST_F(RenderTest, UnchangedArtAndTextAreRasterisedOnceEvenThroughATween) {
    Matrix transform;
    Color color;
    AddLayer([&](Painter& painter) {
        painter.SetTransform(transform);
        painter.DrawSprite(Sprite::Icon("star"), {{0, 0}, {48, 48}}, {.Colors = color});
        // The layout is built anew in each frame, so the cache must know it by its content rather
        // than by the object.
        painter.DrawText(TextLayout("Pelvar", {}), {0, 0}, {.Colors = color});
    });
    SoftwareSurface surface;
    Renderer renderer(surface);
    const auto draw = [&](float scale, int frame) {
        transform = Matrix::From({100 + frame * 0.37f, 300}, frame, {scale, scale});
        color.r = frame / 20.0f;
        renderer.Render({405, 720});
    };
    for (int frame = 1; frame <= 20; ++frame) draw(frame / 15.0f, frame);
    for (int frame = 0; frame < 10; ++frame) draw(1, frame);
    // One for the star and one for the text, although both were drawn in 30 frames at changing
    // angles and colours.
    EXPECT_EQ(renderer.Rasters().RasterizedCount(), 2);

    // At rest at another scale, each is made sharp again, once.
    for (int frame = 0; frame < 10; ++frame) draw(2, frame);
    EXPECT_EQ(renderer.Rasters().RasterizedCount(), 4);
}

TEST(RasterCacheTest, StaysInItsBudgetAndKeepsWhatIsInUse) {
    SoftwareSurface surface;
    // At four bytes a pixel a bitmap of 128 by 128 takes 65,536 bytes, so 16 fill the budget of 1
    // << 20.
    RasterCache cache(surface, 1 << 20);
    const auto use = [&](std::uint64_t source) {
        cache.Get({source}, {128, 128}, {128, 128}, [](Vec2) { return Bitmap(128, 128); });
    };
    for (std::uint64_t source = 1; source <= 100; ++source) {
        use(0);
        use(source);
        cache.EndFrame();
        ASSERT_LE(cache.Bytes(), 1u << 20);
    }
    // This is 100 sources and source 0, which is used in each frame and so may not be dropped and
    // made again.
    EXPECT_EQ(cache.RasterizedCount(), 101);
}

TEST_F(RenderTest, BadPicturesGiveAMessageAndDrawNothing) {
    std::string log;
    const Object listener;
    Log::Hook().Add(listener, [&](LogLevel, std::string_view message) { log += message; });
    const std::string png = base::Picture(8, 8).EncodePng();
    EXPECT_EQ(Sprite::Decode(png).Size(), (Vec2{8, 8}));
    EXPECT_FALSE(Sprite::Decode(png.substr(0, 30)));
    EXPECT_FALSE(Pixels(2, 2, {1, 2, 3}));
    EXPECT_FALSE(Sprite::Load("no/such-art"));
    EXPECT_FALSE(Sprite::Icon("no_such_icon"));
    EXPECT_FALSE(Sprite::Flag("../country-squared/in"));
    EXPECT_TRUE(Sprite::Flag("IN"));

    const base::TemporaryFolder folder;
    ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "broken.svg", "<svg><g></svg"));
    EXPECT_THAT(SpriteSource::FromSvg(folder.Path() / "broken.svg")->Rasterize({4, 4}).Pixels,
                testing::Each(0));
    for (const char* part : {"damaged", "no/such-art", "no_such_icon", "broken.svg"}) {
        EXPECT_THAT(log, testing::HasSubstr(part));
    }
}

TEST_F(RenderTest, ParticlesEndByThemselves) {
    auto& particles = Node::Create("Sparks").Add<Particles>();
    particles.Burst = 0;
    particles.Rate = 20;
    particles.Duration = 1;
    // The last spark is born at about 1 second and lives 0.5, so the effect is still going at 1.3
    // and over by 1.7.
    particles.Seconds = {0.5f, 0.5f};
    particles.Play();
    _world.RunFor(1.3);
    EXPECT_TRUE(particles.IsPlaying());
    _world.RunFor(0.4);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST(WindowDeathTest, SaysSoWhenThereIsNoDisplay) {
    const auto open = [] {
        // Runs in the child process of the death test, so the variables stay set for the other
        // tests.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
            unsetenv(name);
        try {
            const Window window("Pelvar");
        } catch (const std::runtime_error& error) {
            std::fputs(error.what(), stderr);
            std::_Exit(1);
        }
    };
    // Starts the test program anew for the child instead of only forking it, as other threads may
    // be running by now.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(open(), testing::ExitedWithCode(1), "Cannot open a window");
}

}  // namespace
}  // namespace engine
