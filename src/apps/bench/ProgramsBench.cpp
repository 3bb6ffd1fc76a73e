// What only a whole process shows: the time that the game takes to start, and the driver's memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "apps/bench/Program.h"
#include "apps/bench/Size.h"
#include "base/Files.h"
#include "base/TemporaryFolder.h"

namespace bench {
namespace {

constexpr int Launches = 5;
constexpr int Rounds = 50;
/// By then every screen of the round has been seen, and the allocator has its working size.
constexpr int WarmRounds = 10;

/// The real game, with its server inside. Without a display it draws into a window that nothing shows.
void LaunchToFirstFrame(benchmark::State& state, bool firstStart) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    const base::TemporaryFolder used;
    const auto launch = [](const base::TemporaryFolder& folder) {
        const auto start = std::chrono::steady_clock::now();
        Program game("pelvar", {"--data-dir", folder.Path()});
        game.ReadUntil("The first frame is on the screen");
        return std::pair(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                         game.ProcessorMilliseconds());
    };
    if (!firstStart) launch(used);
    for ([[maybe_unused]] auto turn : state) {
        const base::TemporaryFolder empty;
        const auto [seconds, processorMilliseconds] = launch(firstStart ? empty : used);
        state.SetIterationTime(seconds);
        state.counters["processor_ms"].value += processorMilliseconds / Launches;
    }
}
BENCHMARK_CAPTURE(LaunchToFirstFrame, FirstStart, true)
    ->Iterations(Launches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LaunchToFirstFrame, LaterStart, false)
    ->Iterations(Launches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Rounds through the home screen's tabs and the public chat, each with a screenshot, and a whole match
/// against the bot with a screenshot of the board.
void DriverMemory(benchmark::State& state) {
    const base::TemporaryFolder folder;
    Program driver("pelvar-drive", {"--data-dir", folder.Path()});
    const auto run = [&](const std::string& command) {
        driver.WriteLine(command);
        const auto answer = nlohmann::json::parse(driver.ReadUntil(R"({"ok":)"));
        if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
        return answer;
    };
    const auto tap = [&](const std::string& name) {
        // Between matches the game may show an advertisement or an offer, or ask for a rating.
        for (int second = 0; second < 60; ++second) {
            run("wait 1");
            for (const std::string& target :
                 {name, std::string("AdClose"), std::string("OfferCancel"), std::string("LaterButton")}) {
                driver.WriteLine("tap " + target);
                if (driver.ReadUntil(R"({"ok":)").starts_with(R"({"ok":true)") && target == name) return;
            }
        }
        throw std::runtime_error(name + " cannot be tapped");
    };
    const std::string shot = "shot " + (folder.Path() / "shot.png").string();

    run("run " + base::AssetPath("../tests/flows/home.drive").string());
    run(shot);
    int played = 0;
    for ([[maybe_unused]] auto round : state) {
        if (IsQuick && played == 1) continue;
        // The tabs, the side menu and the public chat, each with a screenshot, then a match.
        for (const char* tab : {"StoreTab", "LeaderboardsTab", "FriendsTab", "ProfileTab", "HomeTab"}) {
            tap(tab);
            run("wait 2");
            run(shot);
        }
        tap("MenuButton");
        run("wait 1");
        run(shot);
        run("key escape");
        tap("PublicChatButton");
        tap("ChatsPublicChat");
        run("until PublicChat 10");
        run(shot);
        tap("BackButton");
        tap("BackButton");
        tap("PlayComputer");
        tap("SkipPowder");
        run("autoplay 20");
        run(shot);
        run("autoplay");
        tap("ResultsContinue");
        run("wait 3");
        if (++played == WarmRounds || played == Rounds) {
            state.counters["after_" + std::to_string(played) + "_mb"] =
                run("stats")["memory_mb"].get<double>();
        }
    }
    state.counters["peak_mb"] = driver.PeakMegabytes();
}
BENCHMARK(DriverMemory)->Iterations(Rounds)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
