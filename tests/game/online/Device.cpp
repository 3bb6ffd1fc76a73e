/*
 * Drives one game by text commands, each answered by one JSON object, either over a child
 * process's lines or through a driver in this process. A child gets its command at once in Ask,
 * while the driver runs it only in Answer. The lookups go through Do, which returns the oldest
 * answer, so no earlier Ask may still be unanswered when they are called.
 */
#include "game/online/Device.h"

#include "base/Files.h"

namespace test {

Device::Device(std::vector<std::string> arguments, std::filesystem::path log) : _log(std::move(log)) {
    _process.emplace("pelvar-drive", std::move(arguments), _log);
}

Device::Device(driver::DriverOptions options)
    : _driver(std::make_unique<driver::Driver>(std::move(options))) {
    _driver->StartGame();
}

void Device::Ask(const std::string& command) {
    _asked.push_back(command);
    if (_process) _process->WriteLine(command);
}

Json Device::Answer() {
    const std::string command = _asked.front();
    // Removed before the answer is checked, so that after a failure the next call still pairs with
    // its own command.
    _asked.erase(_asked.begin());
    Json answer = _driver ? _driver->Run(command) : Json::parse(_process.value().ReadLine());
    if (answer["ok"] != true) throw driver::Failure(command + ": " + answer["error"].dump());
    return answer;
}

Json Device::Do(const std::string& command) {
    Ask(command);
    return Answer();
}

Json Device::Find(std::string_view element) {
    const Json tree = Do("tree");
    for (const Json& node : tree["nodes"]) {
        if (node["name"] == element) return node;
    }
    // An empty object makes Shows false and lets the other lookups fall back to their defaults.
    return Json::object();
}

bool Device::Shows(std::string_view element) {
    return !Find(element).empty();
}

bool Device::TakesTaps(std::string_view element) {
    return Find(element).value("tappable", false);
}

std::string Device::TextOf(std::string_view element) {
    return Find(element).value("text", "");
}

Json Device::Stored(const std::string& path) {
    return Do("db get Users-V2/" + Do("whoami")["uid"].get<std::string>() + "/" + path)["value"];
}

std::string Device::Log() const {
    return base::ReadFile(_log).value_or("");
}

bool Device::Quit() {
    return !_process || _process->Finish() == 0;
}

}  // namespace test
