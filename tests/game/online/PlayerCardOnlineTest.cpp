// The player card between two players at one table.
#include "game/online/TableTest.h"

namespace test {
namespace {

// Follows a like, a report and a block between two players, from the card opened during the match
// to the cards on the result screen. Reporting also blocks, and each side then opens the other's
// card and sees its own form of the block. The block is lifted last, because both result cards
// need it still in force.
class PlayerCardOnline : public TableTest {
protected:
    void OpenResultCard(Device& player) {
        AwaitElement(player, "PersonaCancel");
        player.Do("tap PersonaCancel");
        Wait(1);
        player.Do("tap EnemyOneProfile");
        AwaitElement(player, "CardName");
        Wait(1);
    }
};

TEST_F(PlayerCardOnline, ALikeCountsOnceAndABlockHoldsUntilItIsLifted) {
    AddPlayers(2);
    StartMatch("ModeTwoPlayers");
    Device& blocker = Players[0];
    Device& blocked = Players[1];
    const std::string blockedId = blocked.Do("whoami")["uid"];

    // The card of the seat across the board, in its match form.
    blocker.Do("tap OppositeSeat");
    AwaitElement(blocker, "InGameLikeButton");
    // The count must read 1 after both taps: the second neither adds a like nor takes the first
    // away.
    for (int tap = 0; tap < 2; ++tap) {
        blocker.Do("tap InGameLikeButton");
        Wait(1);
        EXPECT_EQ(blocker.TextOf("InGameLikeCount"), "1");
    }
    EXPECT_EQ(blocked.Stored("ProfileData/Likes/Profile").size(), 1u);

    blocker.Do("tap ReportButton");
    AwaitElement(blocker, "ConfirmReport");
    blocker.Do("tap ReportReason2");
    blocker.Do("tap ConfirmReport");
    AwaitElement(blocker, "LocalBlockHolder");
    EXPECT_FALSE(blocker.Shows("UnblockButton"));
    EXPECT_FALSE(blocker.Shows("ReportButton"));
    // The block is stored with the blocker, under the other player's id. The same path must be
    // null again once the block is lifted.
    EXPECT_FALSE(blocker.Stored("ProfileData/BlockList/" + blockedId).is_null());
    blocker.Do("tap CardClose");
    Wait(1);

    FinishMatch();
    OpenResultCard(blocked);
    EXPECT_TRUE(blocked.Shows("OtherBlockHolder"));
    EXPECT_FALSE(blocked.Shows("ReportButton"));

    OpenResultCard(blocker);
    EXPECT_TRUE(blocker.Shows("LocalBlockHolder"));
    blocker.Do("tap UnblockButton");
    Wait(1.5);
    EXPECT_FALSE(blocker.Shows("BlockHolder"));
    // It comes back at the next showing only.
    EXPECT_FALSE(blocker.Shows("ReportButton"));
    EXPECT_TRUE(blocker.Stored("ProfileData/BlockList/" + blockedId).is_null());
}

}  // namespace
}  // namespace test
