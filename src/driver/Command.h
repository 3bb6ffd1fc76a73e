#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace driver {

class Driver;
using Json = nlohmann::ordered_json;

/// Thrown by a command; the message becomes the answer's "error".
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What follows a command's name, read from the left. A missing or malformed argument throws a `Failure`.
class Arguments {
public:
    explicit Arguments(std::string_view text) : _text(text) {}

    bool AtEnd() const;
    /// Up to the next space, or a text in double quotes.
    std::string Word();
    double Number();
    double NumberOr(double fallback) { return AtEnd() ? fallback : Number(); }
    int Integer();
    /// All that is left, as written.
    std::string Rest();

private:
    std::string_view _text;
};

/// Registers a command when defined at namespace scope. The handler adds its results to `answer`:
///
///     const Command Echo("echo TEXT", [](Driver&, Arguments& arguments, Json& answer) {
///         answer["text"] = arguments.Rest();
///     });
class Command {
public:
    using Handler = std::function<void(Driver&, Arguments&, Json& answer)>;

    /// The first word of `usage` is the name.
    Command(std::string usage, Handler handler);
    static const Command* Find(std::string_view name);
    /// Every command's usage, one a line.
    static std::string Summary();

    const std::string Usage;
    const Handler Run;
};

}  // namespace driver
