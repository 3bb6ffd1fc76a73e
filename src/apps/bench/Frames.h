#pragma once

#include <string_view>
#include <vector>

#include "driver/Driver.h"

namespace bench {

/// Runs driver commands that semicolons separate, and gives the times of their frames, the shortest first.
/// Throws at a command that fails.
std::vector<float> FramesOf(driver::Driver& driver, std::string_view commands);

/// From the game's start to home as a new player who has done the tutorial, past the referral and the news.
/// Gives the longest frame.
float SignUp(driver::Driver& driver);

}  // namespace bench
