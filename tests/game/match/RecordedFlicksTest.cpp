#include <fmt/format.h>

#include "game/MatchTest.h"

namespace Pelvar {
namespace {

// Flicks from the opening board whose outcome was recorded. A change in the physics library, its version or
// our settings moves the discs, and with them the fingerprint: if the change was meant, record the new ones
// (the failure prints them) and play a few matches before trusting them.
struct RecordedFlicks {
    std::string Name;
    std::vector<std::string> Flicks;
    std::string Fingerprint;
};

std::string Fingerprint(const driver::Json& board) {
    // FNV-1a over the positions to a tenth of a millimetre of the board.
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const auto& disc : board["discs"]) {
        const std::string line =
            fmt::format("{} {:.4f} {:.4f} {};", disc["kind"].get<std::string>(), disc["x"].get<double>(),
                        disc["y"].get<double>(), disc["fallen"].get<bool>());
        for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    return fmt::format("{:016x}", hash);
}

class RecordedFlicksTest : public MatchTest, public testing::WithParamInterface<RecordedFlicks> {};

TEST_P(RecordedFlicksTest, LeaveTheDiscsWhereTheyWere) {
    StartMatch(GameplayState::Offline);
    Driver.Wait(0.5);
    for (const std::string& flick : GetParam().Flicks) {
        ASSERT_EQ(Do(flick)["flicked"], true) << flick;
        AwaitNextShot();
    }
    EXPECT_EQ(Fingerprint(Do("board")), GetParam().Fingerprint) << Do("board").dump();
}

INSTANTIATE_TEST_SUITE_P(
    , RecordedFlicksTest,
    testing::Values(RecordedFlicks{"break", {"flick 0 0 -7"}, "8c49ebc691dd9249"},
                    RecordedFlicks{"break-from-the-side", {"flick 2 1.3 -7"}, "1964416f975d95e0"},
                    RecordedFlicks{
                        "soft-then-hard", {"flick -1.5 0.4 -2", "flick 1 -0.8 -7"}, "ae7a546f046e17cf"},
                    RecordedFlicks{"three-turns",
                                   {"flick -1.5 0.4 -2", "flick 1 -0.8 -7", "flick -2.5 0.5 -6"},
                                   "60b48bdb146208af"}),
    [](const auto& info) {
        std::string name = info.param.Name;
        std::ranges::replace(name, '-', '_');
        return name;
    });

}  // namespace
}  // namespace Pelvar
