/*
 * Times world frames over one fixed, crowded screen, first with the world alone and then with a
 * renderer drawing into an idle surface after each frame. Both benchmarks make the World, put up
 * the same screen and run untimed frames before the measured loop, so first-time work stays out of
 * the result.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "apps/bench/IdleSurface.h"
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

/// A hundred cells of five elements each, all on the screen and all placed by layout groups.
void ShowCrowdedScreen() {
    std::string cells;
    for (int i = 0; i < 100; ++i) {
        // Cell 7 reads "Player 7" and "7,000", so no two cells share their texts.
        cells += fmt::format(R"(<Button with="Row" style="card" pad="4" gap="4">
              <Image icon="star" size="20"/>
              <Column grow="1"><Label text="Player {0}" font="14"/><Label text="{0},000" font="14"/></Column>
            </Button>)",
                             i);
    }
    Layout::Define("crowd", R"(<Layout><Canvas><Grid cell="0 44" columns="5" gap="2">)" + cells +
                                "</Grid></Canvas></Layout>");
    Layout::Instantiate("crowd");
}

void FrameOf500Elements(benchmark::State& state) {
    World world;
    ShowCrowdedScreen();
    world.RunFrame();
    for ([[maybe_unused]] auto frame : state) world.RunFrame();
}
BENCHMARK(FrameOf500Elements)->Unit(benchmark::kMillisecond);

void FrameOf500ElementsWithTriangles(benchmark::State& state) {
    World world;
    bench::IdleSurface surface;
    Renderer renderer(surface);
    ShowCrowdedScreen();
    const auto runFrame = [&] {
        world.RunFrame();
        renderer.Render({1080, 1920});
    };
    for (int warmUp = 0; warmUp < 30; ++warmUp) runFrame();
    // Drops what the warm-up counted: the reported number is the total over the timed frames, not
    // a rate per frame.
    surface.Uploads = 0;
    for ([[maybe_unused]] auto frame : state) runFrame();
    state.counters["rasterised_again"] = surface.Uploads;
}
BENCHMARK(FrameOf500ElementsWithTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
