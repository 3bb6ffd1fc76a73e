#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/Command.h"
#include "engine/core/Math.h"
#include "launch/Session.h"

namespace driver {

struct DriverOptions {
    launch::Options Game;
    std::uint64_t Seed = 1;
    /// The pixels that coordinates and screenshots count in. As in the window, the screen keeps its shape
    /// within them, with bars where theirs is another.
    int Width = 520;
    int Height = 924;
    /// Paces the frames to the wall clock, for several drivers against one server.
    bool RealTime = false;
};

/// The game without a window, on a manual clock. It owns the world, so a process has one at a time.
class Driver {
public:
    /// Makes an empty world. Without a data folder in the options, it gets a temporary one.
    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// Boots the game, as `pelvar` does.
    void StartGame();
    /// Shows one layout over the ground instead.
    void OpenLayout(const std::string& name);

    /// Runs one command line. The answer holds "ok", and "error" when that is false.
    Json Run(std::string_view line);
    /// Runs a file's lines up to the first that fails, which throws a `Failure`. A relative path is looked
    /// for beside the calling script, then in the working folder.
    void RunScript(const std::filesystem::path& file);
    /// Empty lines and comments, which begin with "#", are not commands.
    static bool IsBlank(std::string_view line);
    bool HasQuit() const;

    // For commands and tests. Points are in screen units.

    /// One frame, after the answers that are due have arrived.
    void Step();
    void Wait(double seconds);
    /// Steps until the condition holds; false if that much game time passed first.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);
    /// Each feeds the input and runs one frame.
    void Press(engine::Vec2 point);
    void Move(engine::Vec2 point);
    void Release();

    /// Between screen units and the pixels of commands, which count from the top left.
    engine::Vec2 FromPixels(engine::Vec2 pixel) const;
    engine::Vec2 ToPixels(engine::Vec2 point) const;
    /// Where the screen lies among those pixels.
    engine::Rect ScreenPixels() const;

    const DriverOptions& Options() const { return _options; }
    launch::Session& Session() { return *_session; }
    /// The processor time of each frame so far.
    const std::vector<float>& FrameMilliseconds() const { return _frameMilliseconds; }

private:
    DriverOptions _options;
    std::unique_ptr<launch::Session> _session;
    std::vector<std::filesystem::path> _scripts;
    std::vector<float> _frameMilliseconds;
    std::chrono::steady_clock::time_point _nextFrame;
    bool _answerOverdue = false;
};

}  // namespace driver
