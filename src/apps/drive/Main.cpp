/*
 * Runs the game on commands from standard input. The options fill a DriverOptions, from which a
 * driver is built that starts the game or opens one layout; then each line that is not blank is
 * run and answered. The exit status is 0 only if every answer had ok true.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Utf8.h"
#include "driver/Driver.h"

namespace {

void ReadSize(const std::string& text, driver::DriverOptions& options) {
    constexpr int LongestSide = 8192;
    const auto sides = base::Split(text, 'x');
    // A side that is no number becomes 0, which the check for at least 1 then refuses. 520x924
    // gives 520 and 924 and passes.
    options.Width = base::ParseInt(sides.front()).value_or(0);
    options.Height = base::ParseInt(sides.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.Width, options.Height);
    if (sides.size() != 2 || shorter < 1 || longer > LongestSide) {
        throw CLI::ValidationError("--size", "expected a size such as 520x924");
    }
}

/// False if a command failed.
bool AnswerCommands(driver::Driver& driver) {
    bool allPassed = true;
    // HasQuit is asked before the next read, so after a quitting command the program does not wait
    // for another line.
    for (std::string line; !driver.HasQuit() && std::getline(std::cin, line);) {
        if (driver::Driver::IsBlank(line)) continue;
        const driver::Json answer = driver.Run(line);
        allPassed &= answer["ok"] == true;
        // Invalid UTF-8 is replaced, as dump would otherwise throw. The flush lets a program at
        // the other end of a pipe read this answer before it sends more.
        std::cout << answer.dump(-1, ' ', false, driver::Json::error_handler_t::replace) << std::endl;
    }
    return allPassed;
}

}  // namespace

int main(int argc, char** argv) {
    driver::DriverOptions options;
    std::string layout;
    CLI::App commandLine("Plays Pelvar without a window: a command on each line in, a line of JSON out");
    options.Game.AddTo(commandLine);
    commandLine.add_option("--seed", options.Seed, "The start of the game's chance")->option_text("N");
    commandLine
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { ReadSize(text, options); },
            "The pixels of coordinates and screenshots, in which the screen keeps its shape between bars; "
            "520x924 by default")
        ->option_text("WxH");
    commandLine.add_flag("--realtime", options.RealTime, "Runs no faster than the wall clock");
    commandLine.add_option("--layout", layout, "Shows this layout alone instead of starting the game")
        ->option_text("FILE");
    commandLine.footer("Commands:\n" + driver::Command::Summary());
    CLI11_PARSE(commandLine, argc, argv);

    try {
        driver::Driver driver(std::move(options));
        if (layout.empty()) {
            driver.StartGame();
        } else {
            driver.OpenLayout(layout);
        }
        return AnswerCommands(driver) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "pelvar-drive: " << error.what() << '\n';
        return 1;
    }
}
