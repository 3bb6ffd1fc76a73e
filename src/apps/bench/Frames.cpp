#include "apps/bench/Frames.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/Utf8.h"
#include "engine/device/Prefs.h"

namespace bench {

std::vector<float> FramesOf(driver::Driver& driver, std::string_view commands) {
    const auto before = std::ssize(driver.FrameMilliseconds());
    for (const std::string& command : base::Split(commands, ';')) {
        driver::Json answer = driver.Run(command);
        // A notice's toast, such as the first gift's, may come down over what is to be tapped; a tap sends
        // it away, as a player would.
        if (answer["ok"] != true && command.starts_with("tap ") &&
            answer.value("error", "").find("covered by") != std::string::npos &&
            answer.value("error", "").find("NotificationToast") != std::string::npos &&
            driver.Run("tap NotificationToast")["ok"] == true) {
            driver.Run("wait 0.5");
            answer = driver.Run(command);
        }
        if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
    }
    std::vector<float> frames(driver.FrameMilliseconds().begin() + before, driver.FrameMilliseconds().end());
    std::ranges::sort(frames);
    return frames;
}

float SignUp(driver::Driver& driver) {
    engine::Prefs::SetInt("Finished-Tutorial", 1);
    const auto before = std::ssize(driver.FrameMilliseconds());
    FramesOf(driver,
             "until GuestLogin 20;tap GuestLogin;until NewAccountName 20;tap NewAccountName;type Meera;"
             "tap NewAccountNext;until PopUpAccept 20;tap PopUpAccept;until MenuButton 20;wait 3");
    // The first gift's toast may lie over either; a tap sends it away.
    const auto tap = [&](const char* name) { return driver.Run(std::string("tap ") + name)["ok"] == true; };
    for (const char* close : {"ReferralSkip", "NewsClose"}) {
        bool closed = tap(close);
        if (!closed && tap("NotificationToast")) {
            driver.Run("wait 0.5");
            closed = tap(close);
        }
        if (closed) driver.Run("wait 1");
    }
    return *std::ranges::max_element(driver.FrameMilliseconds().begin() + before,
                                     driver.FrameMilliseconds().end());
}

}  // namespace bench
