#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "driver/Driver.h"

/// A fresh world with a temporary data folder and a manual clock. Call `Driver.StartGame()` to boot the whole
/// game, or build only the nodes that the test needs.
class GameTest : public testing::Test {
protected:
    explicit GameTest(driver::DriverOptions options = {}) : Driver(std::move(options)) {}

    /// Runs a driver command that must succeed, and gives its answer. A failure ends the test.
    driver::Json Do(std::string_view line) {
        driver::Json answer = Driver.Run(line);
        if (answer["ok"] != true) throw driver::Failure(std::string(line) + ": " + answer["error"].dump());
        return answer;
    }
    bool Fails(std::string_view line) { return Driver.Run(line)["ok"] == false; }
    /// Runs a script of `tests/flows/`, such as "home".
    void Flow(const std::string& name) {
        Driver.RunScript(base::AssetPath("../tests/flows/" + name + ".drive"));
    }

    /// The element's entry in `tree`; null when it is not visible.
    driver::Json Element(std::string_view name) {
        const driver::Json tree = Do("tree");
        for (const auto& node : tree["nodes"]) {
            if (node["name"] == name) return node;
        }
        return nullptr;
    }
    bool Shows(std::string_view name) { return !Element(name).is_null(); }
    std::string TextOf(std::string_view name) { return Element(name).value("text", ""); }

    driver::Driver Driver;
};
