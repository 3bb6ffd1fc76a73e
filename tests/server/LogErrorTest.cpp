#include <gtest/gtest.h>

#include <algorithm>

#include "server/Refusal.h"

namespace {

/// While the database is away every call fails with the same error: the log has one line of it, not one of
/// each call's many.
TEST(LogError, AnErrorThatRepeatsIsLoggedOnceOnOneLine) {
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) server::LogError("Cannot reach the test's database:\n\tnobody is there\n");
    server::LogError("Another error of the test's");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged,
              "server error: Cannot reach the test's database: nobody is there\n"
              "server error: Another error of the test's\n");
}

}  // namespace
