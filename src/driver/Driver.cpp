/*
 * Runs the game frame by frame and turns command lines into JSON answers. Run finds the command
 * and catches what it throws, and RunScript feeds it a file's lines, possibly from within another
 * script. Waiting and pointer input all go through Step, which waits for pending answers first and
 * then runs and times one frame. The last functions convert between screen units and pixels.
 */
#include "driver/Driver.h"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/Files.h"
#include "base/Utf8.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PendingWork.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace driver {
namespace {

using namespace engine;
using namespace std::chrono_literals;

// A request ends by its own timeout (a minute) before this, so game time moves only for one that hangs; on a
// busy machine a server's first answers alone can take longer than a quarter of a minute.
constexpr auto LongestAnswerWait = 65s;
// Makes a script that runs itself end in a failure rather than use up the stack.
constexpr std::size_t DeepestScript = 16;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::int64_t FramesIn(double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / World::FrameSeconds - 0.001));
}

}  // namespace

Driver::Driver(DriverOptions options)
    : _options(std::move(options)), _session(std::make_unique<launch::Session>(_options.Game)) {
    Random::Seed(_options.Seed);
    // Today's date, since the server's clock is the real one. In real time, the date is simply the system's.
    if (!_options.RealTime) Time::UseManualClock(Time::UnixMilliseconds());
}

Driver::~Driver() = default;

bool Driver::IsBlank(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == line.npos || line[first] == '#';
}

bool Driver::HasQuit() const {
    return World::Current().IsQuitting();
}

Json Driver::Run(std::string_view line) {
    Json answer{{"ok", true}};
    if (IsBlank(line)) return answer;
    if (line.ends_with('\r')) line.remove_suffix(1);
    try {
        Arguments arguments(line);
        const std::string name = arguments.Word();
        const Command* command = Command::Find(name);
        if (!command) throw Failure(fmt::format("unknown command \"{}\"", name));
        command->Run(*this, arguments, answer);
    } catch (const std::exception& error) {
        // Replaces the whole answer, so results written before the failure are dropped. The
        // message may quote raw input, and the JSON library by default throws when it writes out
        // invalid UTF-8.
        answer = {{"ok", false}, {"error", base::SanitizeUtf8(error.what())}};
    }
    return answer;
}

void Driver::RunScript(const std::filesystem::path& file) {
    if (_scripts.size() >= DeepestScript) throw Failure("scripts are nested too deeply");
    // If the file is an absolute path, the join yields that path unchanged.
    std::filesystem::path path = _scripts.empty() ? file : _scripts.back().parent_path() / file;
    if (!std::filesystem::is_regular_file(path)) path = file;
    const auto script = std::filesystem::is_regular_file(path) ? base::ReadFile(path) : std::nullopt;
    if (!script) throw Failure(fmt::format("cannot read {}", file.string()));

    // While this script runs, its folder is where the scripts it calls are looked for first.
    _scripts.push_back(path);
    std::string error;
    int number = 0;
    for (const std::string& line : base::Split(*script, '\n')) {
        if (HasQuit() || !error.empty()) break;
        // Blank lines and comments count too, so the number matches the line in the file.
        ++number;
        if (const Json answer = Run(line); answer["ok"] != true) {
            // Each level puts its own place in front, so a failure in a nested script reads like
            // outer:3: inner:7: message.
            error = fmt::format("{}:{}: {}", path.string(), number, answer.value("error", "failed"));
        }
    }
    _scripts.pop_back();
    if (!error.empty()) throw Failure(error);
}

void Driver::Step() {
    if (_options.RealTime) {
        std::this_thread::sleep_until(_nextFrame);
        // After a pause between commands the frames go on evenly rather than catch up.
        const auto period = std::chrono::nanoseconds(std::int64_t(World::FrameSeconds * 1e9));
        // On schedule, the next frame is one period after the last: from 100 with a period of 16,
        // at time 100, it is 116. After a pause until 500 it is max(100, 484) + 16 = 500, so the
        // missed frames are not made up.
        _nextFrame = std::max(_nextFrame, std::chrono::steady_clock::now() - period) + period;
    }

    // An answer that never comes is waited for once; after that time moves, so that the game's timeouts run.
    const bool overdue = !PendingWork::WaitUntilIdle(_answerOverdue ? 1ms : LongestAnswerWait);
    if (overdue && !_answerOverdue) Log::Warning("An answer from the server is overdue; game time moves on");
    // Once nothing is pending this is false again, and the next late answer gets the long wait
    // anew.
    _answerOverdue = overdue;

    const double before = ThreadMilliseconds();
    World::Current().RunFrame();
    // Processor time of this thread, so sleeping and waiting inside the frame do not count.
    _frameMilliseconds.push_back(static_cast<float>(ThreadMilliseconds() - before));
}

void Driver::Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the first step and again after the last. With 2 frames
    // allowed that makes up to 3 tests and 2 steps, and with 0 seconds still one test.
    for (std::int64_t left = FramesIn(seconds); !condition(); --left) {
        if (left <= 0 || HasQuit()) return false;
        Step();
    }
    return true;
}

void Driver::Press(Vec2 point) {
    Input::PressPointer(point);
    Step();
}

void Driver::Move(Vec2 point) {
    Input::MovePointer(point);
    Step();
}

void Driver::Release() {
    Input::ReleasePointer();
    Step();
}

Rect Driver::ScreenPixels() const {
    return Screen::Fit({static_cast<float>(_options.Width), static_cast<float>(_options.Height)});
}

// Takes off the bars, scales, and turns y over, since pixels count down from the top and screen
// units up from the bottom. The top left corner of the screen's place becomes (0, Screen::Height).
Vec2 Driver::FromPixels(Vec2 pixel) const {
    const Rect place = ScreenPixels();
    const Vec2 inside = pixel - place.Min;
    return {inside.x * Screen::Width / place.Width(),
            Screen::Height - inside.y * Screen::Height / place.Height()};
}

Vec2 Driver::ToPixels(Vec2 point) const {
    const Rect place = ScreenPixels();
    return place.Min + Vec2{point.x * place.Width() / Screen::Width,
                            (Screen::Height - point.y) * place.Height() / Screen::Height};
}

}  // namespace driver
