#include <gtest/gtest.h>

#include "game/store/shop/StoreItems.h"

namespace Pelvar {
namespace {

TEST(StoreItems, TimeLeftStopsAtNothingOnceTheEndHasPassed) {
    const JDateTime now = JDateTime::Now();
    EXPECT_EQ(StoreItems::TimeLeft(now.AddMilliseconds(30 * 3'600'000 + 30'000), "{0:D1}d {1:D2}h"),
              "1d 06h");
    EXPECT_EQ(StoreItems::TimeLeft(now.AddHours(-50), "{0:D1}d {1:D2}h {2:D2}m {3:D2}s"), "0d 00h 00m 00s");
    EXPECT_EQ(StoreItems::TimeLeft(now.AddMilliseconds(-1), "{2:D2}m {3:D2}s"), "00m 00s");
}

}  // namespace
}  // namespace Pelvar
