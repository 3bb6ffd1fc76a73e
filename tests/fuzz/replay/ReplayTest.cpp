// Replays the fuzzers' seeds, and the inputs that once found a fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Files.h"
#include "fuzz/Targets.h"

namespace {

struct Case {
    void (*Target)(std::string_view);
    std::filesystem::path File;
};

// GoogleTest finds this by the argument's namespace and shows the file's name as the parameter of
// a failed test, instead of the bytes of the struct.
void PrintTo(const Case& each, std::ostream* out) {
    *out << each.File.filename().string();
}

// GoogleTest calls this while it registers the tests, before one of them runs. A folder that is
// not there makes the iterator throw at that point, and an empty one gives no tests.
std::vector<Case> CasesOf(void (*target)(std::string_view), const std::string& folder) {
    std::vector<Case> cases;
    for (const auto& file :
         std::filesystem::directory_iterator(base::AssetPath("../tests/fuzz/cases/" + folder))) {
        cases.push_back({target, file.path()});
    }
    // A directory is listed in no fixed order, and the tests are numbered by position. Sorted by
    // path, the same set of files gives the same numbers on each run.
    std::ranges::sort(cases, {}, &Case::File);
    return cases;
}

/// The fuzzer gives one game its inputs one after another, so a match must leave the next one able to start.
void RoomCallsTwice(std::string_view input) {
    fuzz::RoomCalls(input);
    fuzz::RoomCalls(input);
}

class Replay : public testing::TestWithParam<Case> {};

TEST_P(Replay, FindsNoFault) {
    // Nothing is compared: the test passes if the target returns. If the read gave no value,
    // value() throws, which GoogleTest reports as a failure.
    GetParam().Target(base::ReadFile(GetParam().File).value());
}

INSTANTIATE_TEST_SUITE_P(Messages, Replay, testing::ValuesIn(CasesOf(fuzz::Messages, "Messages")));
INSTANTIATE_TEST_SUITE_P(Forms, Replay, testing::ValuesIn(CasesOf(fuzz::Forms, "Forms")));
INSTANTIATE_TEST_SUITE_P(RoomCalls, Replay, testing::ValuesIn(CasesOf(RoomCallsTwice, "RoomCalls")));
INSTANTIATE_TEST_SUITE_P(Voice, Replay, testing::ValuesIn(CasesOf(fuzz::Voice, "Voice")));
INSTANTIATE_TEST_SUITE_P(GiftForms, Replay, testing::ValuesIn(CasesOf(fuzz::GiftForms, "GiftForms")));
INSTANTIATE_TEST_SUITE_P(FriendForms, Replay, testing::ValuesIn(CasesOf(fuzz::FriendForms, "FriendForms")));
INSTANTIATE_TEST_SUITE_P(ChatForms, Replay, testing::ValuesIn(CasesOf(fuzz::ChatForms, "ChatForms")));
INSTANTIATE_TEST_SUITE_P(TournamentForms, Replay,
                         testing::ValuesIn(CasesOf(fuzz::TournamentForms, "TournamentForms")));
INSTANTIATE_TEST_SUITE_P(RewardForms, Replay, testing::ValuesIn(CasesOf(fuzz::RewardForms, "RewardForms")));
INSTANTIATE_TEST_SUITE_P(Records, Replay, testing::ValuesIn(CasesOf(fuzz::Records, "Records")));

}  // namespace
