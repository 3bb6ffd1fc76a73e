// VIP rooms through their screens, among players in processes of their own against a real server.
#include <fmt/format.h>

#include "base/Files.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

class VipLobby : public TableTest {
protected:
    /// VIP players on the home screen.
    void AddVipPlayers(int count) {
        const std::size_t first = Players.size();
        AddPlayers(count);
        Operate({"add-coupon", "crown", "VIP=3"});
        for (std::size_t player = first; player < Players.size(); ++player) Redeem(Players[player], "crown");
    }

    void Operate(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--data-dir", ServerFolder().string()});
        ChildProcess command("pelvar-server", std::move(arguments), Folder() / "operator.log");
        ASSERT_EQ(command.Finish(), 0) << base::ReadFile(Folder() / "operator.log").value_or("");
    }

    void Redeem(Device& player, const std::string& code) {
        player.Do("tap CouponsButton");
        player.Do("until CouponInput 10");
        player.Do("tap CouponInput");
        player.Do("type " + code);
        player.Do("tap RedeemButton");
        // A new member first sees his picture take its VIP frame.
        player.Do("until VIPRevealContinue 20");
        player.Do("tap VIPRevealContinue");
        player.Do("until CouponContinue 10");
        player.Do("tap CouponContinue");
        player.Do("wait 1");
        player.Do("key escape");
        player.Do("until VIPLoungeButton 10");
    }

    /// A VIP match carries voice, and asks each player for the microphone first.
    void DeclineMicrophone() {
        for (Device* player : Seated()) {
            AwaitElement(*player, "PopUpReject");
            player->Do("tap PopUpReject");
        }
    }

    void OpenLobby(Device& player) {
        player.Do("tap VIPLoungeButton");
        AwaitElement(player, "VipCreateRoom");
    }

    /// Makes a room with the popup's choices, and returns its id as the lobby lists it.
    std::string CreateRoom(Device& player, const std::vector<std::string>& choices) {
        OpenLobby(player);
        player.Do("tap VipCreateRoom");
        player.Do("until VipCreateConfirm 5");
        for (const std::string& choice : choices) player.Do("tap " + choice);
        player.Do("tap VipCreateConfirm");
        AwaitElement(player, "VipRoomId");
        std::string id = player.TextOf("VipRoomId");
        std::erase(id, '-');
        return id;
    }
};

TEST_F(VipLobby, APlayerMakesARoomAnotherJoinsItFromTheListAndTheyPlay) {
    AddVipPlayers(2);
    Device& master = Players[0];
    Device& guest = Players[1];
    const std::string room = CreateRoom(master, {});
    ASSERT_EQ(room.size(), 6u);
    // Alone in a public room, the master waits for another player.
    EXPECT_FALSE(master.Shows("VipBegin"));

    OpenLobby(guest);
    AwaitElement(guest, "VipJoin-" + room);
    guest.Do("tap VipJoin-" + room);
    AwaitElement(guest, "VipSit2");
    EXPECT_EQ(guest.TextOf("VipRoomId"), room.substr(0, 3) + "-" + room.substr(3));
    EXPECT_FALSE(guest.Shows("VipSit0")) << "the master sits at place 0";
    guest.Do("tap VipSit2");
    AwaitElement(master, "VipBegin");
    EXPECT_FALSE(guest.Shows("VipBegin"));
    EXPECT_FALSE(master.Shows("VipSit2"));

    master.Do("tap VipBegin");
    DeclineMicrophone();
    AwaitFirstTurn();
    Play(2);
    EXPECT_NE(AwaitTurn(), nullptr);
}

}  // namespace
}  // namespace test
