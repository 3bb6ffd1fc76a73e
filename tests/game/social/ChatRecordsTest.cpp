/*
 * Checks the chat records without the game running: the one-line preview of a message, the compact
 * form in which public messages are stored, and the player's list of hidden posts. The first two
 * are plain conversions, compared with expected values. The hidden posts go through the device's
 * settings, so those tests save and load again and clear the key when they end.
 */
#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "engine/device/Prefs.h"
#include "game/social/chat/ChatPreview.h"
#include "game/social/chat/ThreadReporting.h"
#include "records/PublicChat.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;

TEST(ChatRecords, ThePreviewCutsTheMessageToLeaveRoomForTheName) {
    struct Case {
        std::string Name;
        std::string Message;
        std::string Expected;
    };
    const std::string forty(40, 'x');
    // Needed because "é" takes two bytes in UTF-8, so it cannot be repeated as a single char. It
    // is one UTF-16 unit, which lets 34 of them, 68 bytes, pass uncut.
    const auto repeat = [](const std::string& text, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) repeated += text;
        return repeated;
    };
    // Message and name may have 37 units together, with the separator " :" not counted. With
    // "Ali", 35 letters make 38, so the message shrinks to 37 - 3 = 34 units, of which the dots
    // take 3 and leave 31 letters. "Nora" leaves 30. A name of 36 would leave less than the dots
    // need, so no letter remains.
    for (const Case& c : {Case{"Ali", "hello", "hello :Ali"},
                          // 37 units in all is whole; 38 is cut.
                          Case{"Ali", std::string(34, 'a'), std::string(34, 'a') + " :Ali"},
                          Case{"Ali", std::string(35, 'a'), "..." + std::string(31, 'a') + " :Ali"},
                          Case{"Nora", forty, "..." + std::string(30, 'x') + " :Nora"},
                          // A name too long for the line leaves nothing of the message.
                          Case{std::string(36, 'n'), "hi", "... :" + std::string(36, 'n')},
                          // Counted in UTF-16 units, not bytes.
                          Case{"Ali", repeat("é", 34), repeat("é", 34) + " :Ali"},
                          Case{"Ali", repeat("é", 35), "..." + repeat("é", 31) + " :Ali"}}) {
        EXPECT_EQ(ChatPreview({.Name = c.Name, .Message = c.Message}), c.Expected) << c.Name;
    }
}

TEST(ChatRecords, AStoredMessageReadsBackAndMissingNumbersAreZero) {
    const PublicChat::ThreadMessage message{.MessageId = "17",
                                            .SenderInfo = {.UserId = "u1",
                                                           .AvatarUrl = "#3",
                                                           .DisplayName = "Mira",
                                                           .CountryCode = "in",
                                                           .VIPUntil = {1'800'000'000'000}},
                                            .Message = "<b>literal</b>",
                                            .Bubble = 2,
                                            .FontColor = 3};
    // The id is passed in separately when reading, as it was when the message was made.
    const auto back = PublicChat::FromStored("17", *PublicChat::ToStored(message));
    ASSERT_TRUE(back);
    // Comparing the JSON of both covers the nested sender as well, without listing its fields.
    EXPECT_EQ(base::ToJson(*back), base::ToJson(message));

    // The stored form is an array: the text, then the sender as an array of its own. Values
    // missing from the end read as zero.
    const auto partial =
        PublicChat::FromStored("18", *base::JsonValue::Parse(R"(["hi", ["u2", "Sam"]])").value());
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Message, "hi");
    EXPECT_EQ(partial->SenderInfo.DisplayName, "Sam");
    EXPECT_EQ(partial->SenderInfo.VIPUntil.value, 0);
    EXPECT_EQ(partial->Bubble, 0);
    // A sender is required, so an array holding just the text is refused, as is an object with "0"
    // for a key.
    for (const char* malformed : {"null", R"("text")", R"(["text"])", R"({"0": "hi"})"})
        EXPECT_FALSE(PublicChat::FromStored("19", *base::JsonValue::Parse(malformed).value())) << malformed;
}

struct Reporting : testing::Test {
    World TheWorld;
    // The setting outlives the test object, so it is removed here lest one test's hidden posts
    // show up in the next.
    ~Reporting() override { engine::Prefs::DeleteKey("ReportedThreads"); }
};

TEST_F(Reporting, HiddenPostsAreKeptAndTheOldestGoBeyondTen) {
    ThreadReporting reporting;
    for (int thread = 0; thread < 12; ++thread) {
        // Threads t0 to t10 get one post; t11 gets twelve, m0 to m11, to exceed the limit on posts
        // too.
        for (int post = 0; post < (thread == 11 ? 12 : 1); ++post)
            reporting.Hide("t" + std::to_string(thread), "m" + std::to_string(post));
    }
    EXPECT_TRUE(reporting.Hide("t11", "m12"));
    // The results differ: true for another post in the busy thread, false for the first post in a
    // new one.
    EXPECT_FALSE(reporting.Hide("t12", "m0"));
    reporting.Save();

    // Thirteen threads were hidden, t0 to t12, and ten remain, so t3 is now the oldest. Likewise
    // t11 had thirteen posts and keeps m3 to m12, which makes m2 the last to be dropped.
    const ThreadReporting loaded = ThreadReporting::Load();
    ASSERT_EQ(loaded.ReportedThreads.size(), 10u);
    EXPECT_EQ(loaded.ReportedThreads.front().ThreadId, "t3");
    const ThreadReportingInfo* busy = loaded.Find("t11");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->HiddenMessagesIds.size(), 10u);
    EXPECT_TRUE(busy->Hides("m12"));
    EXPECT_FALSE(busy->Hides("m2"));
    EXPECT_FALSE(loaded.Find("t0"));
}

TEST_F(Reporting, ADamagedSettingLoadsAsNothingHidden) {
    // Cut off in the middle, so it does not parse; loading must give an empty list instead of
    // failing.
    engine::Prefs::SetString("ReportedThreads", "{not json");
    EXPECT_TRUE(ThreadReporting::Load().ReportedThreads.empty());
}

}  // namespace
}  // namespace Pelvar
