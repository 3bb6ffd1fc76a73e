#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "driver/Driver.h"
#include "engine/core/Time.h"
#include "game/foundation/GameStatics.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/bot/PuckAiCalculator.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// Boots the game and stops at the first turn of a match against the bot.
void StartBotMatch(driver::Driver& driver) {
    HvDebugLogger::ForceOn = false;
    driver.StartGame();
    driver.Wait(0.2);
    GameStatics::Instance()->IsOffline = true;
    PhotonManager::Instance()->LoadCpu();
    if (!driver.WaitUntil([] { return GameManager::Instance() && GameManager::Instance()->HasGameBegun; },
                          60)) {
        throw std::runtime_error("the match did not begin");
    }
}

void BotSearchOfAFullBoard(benchmark::State& state) {
    driver::Driver driver;
    StartBotMatch(driver);
    const GameManager& match = *GameManager::Instance();
    const StrikerSlider& slider = *match.Sliders[2];
    std::vector<Shot> shots;
    for ([[maybe_unused]] auto search : state) {
        PuckAiCalculator::Calculate(match.Holes, match.RemainingPucks, slider.LimitHigh->Position(),
                                    slider.LimitLow->Position(), true, shots);
    }
    state.counters["shots"] = static_cast<double>(shots.size());
}
BENCHMARK(BotSearchOfAFullBoard)->Unit(benchmark::kMillisecond);

/// Reports a frame's cost before drawing, and how much faster than real time the driver plays.
void WholeMatch(benchmark::State& state) {
    driver::Driver driver;
    StartBotMatch(driver);
    const auto firstFrame = std::ssize(driver.FrameMilliseconds());
    const double gameStart = Time::Now();
    const auto wallStart = std::chrono::steady_clock::now();
    for ([[maybe_unused]] auto match : state) {
        if (driver.Run("autoplay")["ended"] != true) state.SkipWithError("the match did not end");
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;

    std::vector<float> frames(driver.FrameMilliseconds().begin() + firstFrame,
                              driver.FrameMilliseconds().end());
    std::ranges::sort(frames);
    state.counters["frame_p99_ms"] = frames.at(frames.size() * 99 / 100);
    state.counters["frame_max_ms"] = frames.back();
    state.counters["times_real_time"] = (Time::Now() - gameStart) / wall.count();
}
BENCHMARK(WholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Pelvar
