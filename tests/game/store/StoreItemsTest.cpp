/*
 * Checks how the time left until a date is written: each placeholder has its own unit, from days
 * at 0 to seconds at 3, and the units follow the current language.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/store/shop/StoreItems.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

struct StoreItemsTest : testing::Test {
    World TheWorld;
};

TEST_F(StoreItemsTest, TimeLeftStopsAtNothingOnceTheEndHasPassed) {
    LanguageSelector::SetCurrentLanguage(Language::English);
    const JDateTime now = JDateTime::Now();
    // 30 hours are one day and six hours. The extra 30 seconds cover the time that passes before
    // TimeLeft reads the clock itself; without them it could show 05h.
    EXPECT_EQ(StoreItems::TimeLeft(now.AddMilliseconds(30 * 3'600'000 + 30'000), "{0:D1}d {1:D2}h"),
              "1d 06h");
    EXPECT_EQ(StoreItems::TimeLeft(now.AddHours(-50), "{0:D1}d {1:D2}h {2:D2}m {3:D2}s"), "0d 00h 00m 00s");
    EXPECT_EQ(StoreItems::TimeLeft(now.AddMilliseconds(-1), "{2:D2}m {3:D2}s"), "00m 00s");
}

TEST_F(StoreItemsTest, TimeLeftIsInTheUnitsOfTheLanguageAndReadFromTheRightInArabic) {
    const JDateTime end = JDateTime::Now().AddMilliseconds(30 * 3'600'000 + 30'000);
    LanguageSelector::SetCurrentLanguage(Language::Arabic);
    EXPECT_EQ(StoreItems::TimeLeft(end, "{0:D1}d {1:D2}h"), "\u200F1ي 06س");
    LanguageSelector::SetCurrentLanguage(Language::Hindi);
    EXPECT_EQ(StoreItems::TimeLeft(end, "{0:D1}d {1:D2}h"), "1दि 06घं");
    // The language is set for the whole process, so it is put back for the tests that follow.
    LanguageSelector::SetCurrentLanguage(Language::English);
}

}  // namespace
}  // namespace Pelvar
