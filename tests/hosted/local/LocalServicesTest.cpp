/*
 * Checks two local services without a server: the journal's files must stay bounded, and a local
 * notification must show once at its latest time.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hosted/device/Toasts.h"
#include "hosted/journal/Journal.h"
#include "hosted/push/LocalNotifications.h"

namespace hosted {
namespace {

TEST(Journal, StaysBoundedAndKeepsTheNewest) {
    const engine::World world;
    constexpr Journal journal{"test"};
    // The entries alone come to over 1,000,000 characters.
    for (int i = 0; i < 1000; ++i) journal.Append("log", std::string(1000, 'x'), {{"number", i}});
    journal.Append("log", "broken \xff text\nin two lines");

    std::uintmax_t bytes = 0;
    // The whole folder is summed, not just the current file, so entries moved to a neighbouring
    // file count too.
    for (const auto& file : std::filesystem::directory_iterator(journal.Path().parent_path())) {
        bytes += file.file_size();
    }
    EXPECT_LT(bytes, 2.1 * Journal::MaxBytes);
    // The line break inside the text must come out as an escape, so that one entry stays one line.
    EXPECT_THAT(*base::ReadFile(journal.Path()), testing::EndsWith("text\\nin two lines\"}\n"));
}

TEST(LocalNotifications, ShowOnceWhenDueUnlessReplaced) {
    engine::World world;
    engine::Time::UseManualClock(0);
    std::vector<std::string> shown;
    Toasts::Shown().Add(engine::Lifetime::Forever(), [&](const auto& toast) { shown.push_back(toast.Text); });

    LocalNotifications::RegisterChannel({"gifts"});
    LocalNotifications::Schedule({.Id = 0, .Body = "early", .ChannelId = "gifts", .DeliveryTime = 1000});
    // The same Id replaces the first request. After 2 seconds "early" (1000 ms) would have shown,
    // and after 4 "late" (3000 ms) must have.
    LocalNotifications::Schedule({.Id = 0, .Body = "late", .ChannelId = "gifts", .DeliveryTime = 3000});
    world.RunFor(2);
    EXPECT_THAT(shown, testing::IsEmpty());
    world.RunFor(2);
    EXPECT_THAT(shown, testing::ElementsAre("late"));
}

}  // namespace
}  // namespace hosted
