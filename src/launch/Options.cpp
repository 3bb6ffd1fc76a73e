/*
 * Binds each command-line option to a field of Options, which CLI11 fills in while it parses. The
 * object must therefore stay in place until parsing is over, and an option that is not given
 * leaves its field at the default.
 */
#include "launch/Options.h"

#include <CLI/CLI.hpp>

namespace launch {

void Options::AddTo(CLI::App& commandLine) {
    commandLine.add_option("--server", Server, "The server to play on; without it, one runs inside the game")
        ->option_text("URL");
    commandLine
        .add_option("--data-dir", DataFolder,
                    "Where settings and the account are kept; each is a device of its own")
        ->option_text("DIR");
    // Any other code is a parsing error. The check runs only on a given value, so the empty
    // default passes.
    commandLine.add_option("--language", Language, "The language of the device")
        ->check(CLI::IsMember({"en", "ar", "hi"}))
        ->option_text("en|ar|hi");
    commandLine.add_option("--link", Link, "Starts as if opened through this link")->option_text("URL");
    commandLine.add_flag("--allow-plain-http", AllowPlainHttp,
                         "Accepts a server on another machine without TLS");
    commandLine
        .add_option(
            "--country", Country,
            "The player's country, when the server runs inside the game; by default it follows the language")
        ->option_text("CC");
    commandLine
        .add_option("--net-delay", DelayMilliseconds, "Delays each socket message, in both directions")
        ->check(CLI::NonNegativeNumber)
        ->option_text("MS");
    // With a delay of 100 and a jitter of 50, a message waits between 100 and 150 ms each way.
    commandLine.add_option("--net-jitter", JitterMilliseconds, "Adds up to this much more, at random")
        ->check(CLI::NonNegativeNumber)
        ->option_text("MS");
}

}  // namespace launch
