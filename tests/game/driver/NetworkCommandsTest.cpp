/*
 * Reads and writes the database by commands, first signed out, then as an anonymous user, then
 * with the network off and on again.
 */
#include "game/GameTest.h"
#include "hosted/Backend.h"

namespace {

using NetworkCommands = GameTest;

TEST_F(NetworkCommands, ActWithThePlayersRightsAndStopWithTheNetwork) {
    // Signed out there is no uid, yet the game's data can be read.
    EXPECT_EQ(Do("whoami")["uid"], nullptr);
    EXPECT_EQ(Do("db get GameData/Tiers/0/Price")["value"], 500);

    hosted::Auth& auth = hosted::Backend::Instance().Auth;
    auth.SignInAnonymously(nullptr);
    ASSERT_TRUE(Driver.WaitUntil([&] { return auth.CurrentUser() != nullptr; }, 1));
    const driver::Json me = Do("whoami");
    EXPECT_NE(me["token"], "");
    EXPECT_TRUE(me["server"].get<std::string>().starts_with("http://127.0.0.1:"));

    const std::string node = "Users-V2/" + me["uid"].get<std::string>();
    Do("db set " + node + R"(/PlayerInfo {"PlayerName": "Ann Lee"})");
    // Refused in turn: coins in the player's own node, malformed JSON, and another user's node.
    EXPECT_TRUE(Fails("db set " + node + "/ProfileStats/Coins 5"));
    EXPECT_TRUE(Fails("db set " + node + "/PlayerInfo {broken"));
    EXPECT_TRUE(Fails("db get Users-V2/bot000/PlayerInfo"));

    Do("net off");
    EXPECT_TRUE(Fails("db get GameData/State"));
    Do("net on");
    // The name written before the outage is still there.
    EXPECT_EQ(Do("db get " + node + "/PlayerInfo/PlayerName")["value"], "Ann Lee");
}

}  // namespace
