// Gifts bought and thrown during a match, as both players see them.
#include <gmock/gmock.h>

#include <stdexcept>

#include "game/account/PelvarPlayer.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

// Buys gifts from within a running match and checks coins, popups and the thrown gift, then the
// server's reports. Both tests open the gift menu, rent a gift and accept the popup that follows.
// They differ in who refuses a purchase: in the first the device itself finds too few coins and
// nothing is reported, in the second the device's own count is raised so that the request gets
// through and the server refuses it.
constexpr int CakePrice = 500;

class MatchGifts : public TableTest {
protected:
    // The first node of that name decides. A missing element and a node without the flag both give
    // false, so false does not prove that the element is on screen.
    static bool Tappable(Device& player, std::string_view element) {
        const Json tree = player.Do("tree");
        for (const Json& node : tree["nodes"]) {
            if (node["name"] == element) return node.value("tappable", false);
        }
        return false;
    }
    static void OpenGifts(Device& player) {
        player.Do("tap GiftsButton");
        player.Do("until GiftSend 10");
    }
    static void Rent(Device& player, const std::string& giftId) {
        player.Do("tap RentGift-" + giftId);
        player.Do("until PopUpAccept 20");
        player.Do("tap PopUpAccept");
    }
    static std::int64_t Coins(Device& player) {
        return player.Stored("ProfileStats/Coins").get<std::int64_t>();
    }
    std::string Reports() {
        ChildProcess reports("pelvar-server", {"reports", "--data-dir", ServerFolder()},
                             Folder() / "server.log");
        std::string lines;
        try {
            // ReadLine throws once the output has ended, and that is the only way out of this
            // loop. The lines gathered until then are kept.
            for (;;) lines += reports.ReadLine() + "\n";
        } catch (const std::runtime_error&) {
            // Its output has ended.
        }
        EXPECT_EQ(reports.Finish(), 0);
        return lines;
    }
};

TEST_F(MatchGifts, AGiftBoughtInTheMatchIsThrownAndShowsOnBothDevices) {
    AddPlayers(2);
    StartMatch("ModeTwoPlayers");
    Device& giver = Players[0];
    Device& receiver = Players[1];
    const std::int64_t before = Coins(giver);

    OpenGifts(giver);
    // The only other player is chosen already.
    giver.Do("tap Gift-Gift_Classic_2");
    EXPECT_FALSE(Tappable(giver, "GiftSend")) << "a gift that is not owned is not thrown";
    Rent(giver, "Gift_Classic_2");
    giver.Do("until PopUpOk 20");
    giver.Do("tap PopUpOk");
    giver.Do("wait 1");
    EXPECT_EQ(Coins(giver), before - CakePrice);
    ASSERT_TRUE(Tappable(giver, "GiftSend")) << "the chosen gift is owned now";
    giver.Do("tap GiftSend");

    Await("the gift on both devices", [&] {
        return giver.Shows("ThrownGift-Gift_Classic_2") && receiver.Shows("ThrownGift-Gift_Classic_2");
    });
    EXPECT_FALSE(giver.Shows("GiftsMenu")) << "the menu closes as the gift flies";
    // Only a gift that stays outlasts its few seconds.
    Wait(5);
    EXPECT_FALSE(receiver.Shows("ThrownGift-Gift_Classic_2"));

    // The rocket costs more than is left: the device says so, in the match, and asks nothing.
    OpenGifts(giver);
    giver.Do("tap RentGift-Gift_Classic_5");
    giver.Do("until PopUpOk 10");
    EXPECT_EQ(giver.TextOf("PopUpTitle"), "Not enough coins");
    giver.Do("tap PopUpOk");
    EXPECT_EQ(Coins(giver), before - CakePrice);
    EXPECT_THAT(Reports(), testing::Not(testing::HasSubstr("Insufficient Money")));
}

TEST_F(MatchGifts, TheServersRefusalForTooFewCoinsShowsTheMatchsPopupAndIsReported) {
    AddPlayers(1);
    // This player runs in the test's own process, so the static LocalStats below is his and can be
    // changed directly.
    AddPlayerHere();
    StartMatch("ModeTwoPlayers");
    Device& buyer = Players[1];
    const std::int64_t coins = Coins(buyer);
    // What this device believes is more than the server holds.
    Pelvar::PelvarPlayer::LocalStats().Coins = 100'000;

    OpenGifts(buyer);
    Rent(buyer, "Gift_Classic_5");
    buyer.Do("until PopUpOk 20");
    EXPECT_EQ(buyer.TextOf("PopUpTitle"), "Not enough coins");
    buyer.Do("tap PopUpOk");
    // Compared with the amount read before the local count was raised: the refused purchase must
    // have taken nothing from the stored coins.
    EXPECT_EQ(Coins(buyer), coins);
    EXPECT_THAT(Reports(), testing::HasSubstr("Insufficient Money"));
}

}  // namespace
}  // namespace test
