/*
 * Turns script lines into pointer, wheel, text and key input. A drag is spread over "down", "move"
 * and "up", which go through the Driver, while the wheel, text and key commands feed Input
 * directly and then call Step themselves. Points are given in pixels and converted by ReadPoint.
 */
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>

#include "driver/Driver.h"
#include "engine/core/Input.h"

namespace driver {
namespace {

using namespace engine;

// The braces matter: they guarantee that X is read before Y, which the arguments of an ordinary
// call would not.
Vec2 ReadPoint(const Driver& driver, Arguments& arguments) {
    return driver.FromPixels(
        {static_cast<float>(arguments.Number()), static_cast<float>(arguments.Number())});
}

const Command Down("down X Y", [](Driver& driver, Arguments& arguments, Json&) {
    driver.Press(ReadPoint(driver, arguments));
});

const Command Move("move X Y", [](Driver& driver, Arguments& arguments, Json&) {
    driver.Move(ReadPoint(driver, arguments));
});

const Command Up("up", [](Driver& driver, Arguments&, Json&) { driver.Release(); });

// The point is read in full before the notches, in the order of the usage text. The pointer is
// moved first, so that the wheel turns over that point.
const Command Wheel("wheel X Y NOTCHES", [](Driver& driver, Arguments& arguments, Json&) {
    Input::MovePointer(ReadPoint(driver, arguments));
    Input::TurnWheel(static_cast<float>(arguments.Number()));
    driver.Step();
});

const Command Type("type TEXT", [](Driver& driver, Arguments& arguments, Json&) {
    Input::TypeText(arguments.Rest());
    driver.Step();
});

// The names stand both in this usage text and in the map below, so a new key has to be added to
// both.
const Command PressKey("key escape|enter|backspace|delete|left|right|home|end|tab|select-all|copy|cut|paste",
                       [](Driver& driver, Arguments& arguments, Json&) {
                           static const std::map<std::string, Key> keys{{"escape", Key::Escape},
                                                                        {"enter", Key::Enter},
                                                                        {"backspace", Key::Backspace},
                                                                        {"delete", Key::Delete},
                                                                        {"left", Key::Left},
                                                                        {"right", Key::Right},
                                                                        {"home", Key::Home},
                                                                        {"end", Key::End},
                                                                        {"tab", Key::Tab},
                                                                        {"select-all", Key::SelectAll},
                                                                        {"copy", Key::Copy},
                                                                        {"cut", Key::Cut},
                                                                        {"paste", Key::Paste}};
                           const std::string name = arguments.Word();
                           // Checked before the lookup, so that a wrong name gives a Failure that
                           // quotes it instead of the map's own exception, and no key is pressed.
                           if (!keys.contains(name)) throw Failure(fmt::format("unknown key \"{}\"", name));
                           Input::PressKey(keys.at(name));
                           driver.Step();
                       });

}  // namespace
}  // namespace driver
