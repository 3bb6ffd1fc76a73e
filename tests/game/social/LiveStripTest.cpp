/*
 * Checks how home turns the server's list of live players into a strip of avatars. Revisit writes
 * a list to the store and enters home again, and the tests then compare the entries kept in
 * LivePlayers with the rows on show. Online builds one entry, whose VIPUntil may be of any JSON
 * type so that unreadable values can be tried.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/home/HomeTest.h"
#include "game/social/live/PVL_LivePlayersList.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

using testing::UnorderedElementsAre;

class LiveStrip : public HomeTest {
protected:
    /// What a new visit of home reads of the list that the server keeps.
    PVL_LivePlayersList& Revisit(const driver::Json& livePlayers) {
        // The list must be stored before home is entered, because the new visit reads it. The
        // strip is then looked up afresh, so use the returned reference only until the next call.
        Put("OnlinePlayers/LivePlayers", livePlayers);
        ComeHomeAgain();
        return Find<PVL_LivePlayersList>("LivePlayers");
    }

    static int Rows() {
        const auto& rows = Ref<Node>(FindNode("LivePlayersList"))->Children();
        // Counts the rows that are switched on themselves, so spare ones left from a longer list
        // are not included.
        return static_cast<int>(std::ranges::count_if(rows, &Node::ActiveSelf));
    }

    static driver::Json Online(const driver::Json& vipUntil = 0) {
        return {{"AvatarUrl", "0#003#001#0#0"}, {"VIPUntil", vipUntil}};
    }
};

TEST_F(LiveStrip, ShowsUpToThirtyOthersAndNeverTheSignedInPlayer) {
    // Meera is the only one online, so the grey discs stay.
    EXPECT_TRUE(Shows("LivePlayersSekelton"));
    EXPECT_FALSE(Shows("LivePlayersList"));

    const std::string me = PelvarPlayer::LocalMiniProfile().UserId;
    driver::Json many = driver::Json::object();
    // One more than the strip takes, so 31 entries must come out as 30 players and 30 rows.
    for (int i = 0; i < 31; ++i) many[fmt::format("player{:02}", i)] = Online();
    EXPECT_EQ(Revisit(many).LivePlayers.size(), 30u);
    EXPECT_EQ(Rows(), 30);
    EXPECT_FALSE(Shows("LivePlayersSekelton"));

    // With nobody else in the list the strip counts as empty, and the placeholder returns.
    EXPECT_TRUE(Revisit({{me, Online()}}).LivePlayers.empty());
    EXPECT_TRUE(Shows("LivePlayersSekelton"));

    const std::int64_t later = JDateTime::Now().AddDays(1).value;
    // Seven entries go in and five come out, since the one under dashes and the player's own are
    // dropped. A VIP time still to come counts as a number or as text; a past, missing or
    // unreadable one leaves the player in the strip as not VIP.
    const auto& strip = Revisit({{"----", Online()},
                                 {me, Online()},
                                 {"asNumber", Online(later)},
                                 {"asText", Online(std::to_string(later))},
                                 {"unreadable", Online("soon")},
                                 {"missing", {{"AvatarUrl", "0#003#001#0#0"}}},
                                 {"ended", Online(JDateTime::Now().AddDays(-1).value)}});
    std::vector<std::pair<std::string, bool>> shown;
    for (const LivePlayer& player : strip.LivePlayers) shown.emplace_back(player.UserId, player.IsVIP());
    EXPECT_THAT(shown, UnorderedElementsAre(std::pair{"asNumber", true}, std::pair{"asText", true},
                                            std::pair{"unreadable", false}, std::pair{"missing", false},
                                            std::pair{"ended", false}));
    EXPECT_EQ(Rows(), 5);
}

TEST_F(LiveStrip, AnAvatarOpensThatPlayersCard) {
    // A single entry, so the tap below can mean no other avatar. It holds no name, so the one on
    // the card must come from the player's profile.
    Revisit({{"bot003", Online()}});
    Do("tap ViewProfileBttn");
    Do("until CardName 5");
    std::string name;
    Operate([&](server::Store& store) { name = server::Player(store, "bot003").Profile().DisplayName; });
    EXPECT_EQ(TextOf("CardName"), name);
}

}  // namespace
}  // namespace Pelvar
