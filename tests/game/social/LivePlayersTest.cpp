/*
 * Runs several devices against one server to check the strip of live players as people come and
 * go. A device sees the others but not itself, so one alone shows the placeholder. The strip is
 * read from the device's node tree, and departures from the list in the database.
 */
#include "game/online/TableTest.h"

namespace test {
namespace {

class LivePlayers : public TableTest {
protected:
    /// The avatars that the player's strip shows.
    static int Shown(Device& player) {
        // Counts nodes by the name of the button that an avatar carries, so one node stands for
        // one player.
        const Json tree = player.Do("tree");
        return static_cast<int>(std::ranges::count(tree["nodes"], Json("ViewProfileBttn"),
                                                   [](const Json& node) { return node["name"]; }));
    }
    static std::string Id(Device& player) { return player.Do("whoami")["uid"]; }
};

TEST_F(LivePlayers, ThoseWhoComeOnlineAppearInTheStripAndThoseWhoLeaveAreGone) {
    AddPlayers(1);
    Device& first = Players[0];
    EXPECT_TRUE(first.Shows("LivePlayersSekelton"));
    EXPECT_EQ(Shown(first), 0);

    AddPlayers(1);
    Device& second = Players[1];
    EXPECT_FALSE(second.Shows("LivePlayersSekelton"));
    EXPECT_EQ(Shown(second), 1);

    // The first leaves; the server hears of it when his socket closes.
    const std::string gone = Id(first);
    first.Kill();
    Await("the first to leave the list", [&] {
        // A missing entry falls back to a null value, so the wait ends whether the key is gone or
        // holds null.
        return second.Do("db get OnlinePlayers/LivePlayers")["value"].value(gone, Json()).is_null();
    });
    AddPlayers(1);
    Device& third = Players[2];
    // The strip must show the second player alone; with the first still listed it would be 2.
    EXPECT_EQ(Shown(third), 1);
    const Json listed = third.Do("db get OnlinePlayers/LivePlayers")["value"];
    EXPECT_TRUE(listed.contains(Id(second)));
    EXPECT_FALSE(listed.contains(gone));
}

}  // namespace
}  // namespace test
