/*
 * Defines script commands that pass time, save a screenshot, report shared content and run
 * figures, run a script and quit. A command pairs its usage text with a function that takes its
 * arguments in order, fills the JSON answer where there is something to report, and throws a
 * Failure for input it refuses.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "hosted/device/Sharing.h"

namespace driver {
namespace {

using namespace engine;

double Rounded(double value) {
    return std::round(value * 1000) / 1000;
}

// Takes the list by value, so sorting leaves the caller's frames in order. An empty list counts as
// a single zero, which avoids a division by zero. With 200 frames the p99 is the one at index 198.
Json FrameTimes(std::vector<float> times) {
    if (times.empty()) times.push_back(0);
    std::ranges::sort(times);
    return {{"mean", Rounded(std::accumulate(times.begin(), times.end(), 0.0) / times.size())},
            {"p99", Rounded(times[times.size() * 99 / 100])},
            {"max", Rounded(times.back())}};
}

// The first two fields of statm count pages, hence the page size: 25600 pages of 4096 bytes give
// 100.
double ResidentMegabytes() {
    long total = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return Rounded(resident * sysconf(_SC_PAGESIZE) / 1048576.0);
}

const Command Wait("wait SECONDS", [](Driver& driver, Arguments& arguments, Json&) {
    const double seconds = arguments.Number();
    if (seconds < 0) throw Failure("time does not run backwards");
    driver.Wait(seconds);
});

const Command Shot("shot FILE.png", [](Driver& driver, Arguments& arguments, Json& answer) {
    const std::filesystem::path file = arguments.Rest();
    if (file.empty()) throw Failure("a file name is missing");
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream output(file, std::ios::binary);
    // The flush comes before the check, so that a write error still held in the buffer shows up. A
    // file that did not open fails the same check.
    output << Renderer::Screenshot(driver.Options().Width, driver.Options().Height).EncodePng() << std::flush;
    if (!output) throw Failure(fmt::format("cannot write {}", file.string()));
    answer["file"] = file.string();
});

const Command Shared("shared", [](Driver&, Arguments&, Json& answer) {
    const hosted::Sharing::Shared& last = hosted::Sharing::Last();
    answer["text"] = last.Text;
    answer["picture"] = last.Picture.string();
});

const Command Stats("stats", [](Driver& driver, Arguments&, Json& answer) {
    answer["errors"] = Log::ErrorCount();
    answer["frames"] = driver.FrameMilliseconds().size();
    answer["seconds"] = Rounded(Time::RealNow());
    answer["frame_ms"] = FrameTimes(driver.FrameMilliseconds());
    answer["memory_mb"] = ResidentMegabytes();
});

const Command Run("run FILE",
                  [](Driver& driver, Arguments& arguments, Json&) { driver.RunScript(arguments.Rest()); });

const Command Quit("quit", [](Driver&, Arguments&, Json&) { World::Current().Quit(); });

}  // namespace
}  // namespace driver
