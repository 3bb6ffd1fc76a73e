#include "apps/bench/Frames.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/Utf8.h"

namespace bench {

std::vector<float> FramesOf(driver::Driver& driver, std::string_view commands) {
    const auto before = std::ssize(driver.FrameMilliseconds());
    for (const std::string& command : base::Split(commands, ';')) {
        const driver::Json answer = driver.Run(command);
        if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
    }
    std::vector<float> frames(driver.FrameMilliseconds().begin() + before, driver.FrameMilliseconds().end());
    std::ranges::sort(frames);
    return frames;
}

}  // namespace bench
