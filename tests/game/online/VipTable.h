#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "base/Files.h"
#include "game/online/TableTest.h"

namespace test {

/// Players in processes of their own who are VIP members, with the steps through the VIP lobby.
class VipTable : public TableTest {
protected:
    /// VIP players on the home screen.
    void AddVipPlayers(int count, const std::vector<std::string>& options = {}) {
        const std::size_t first = Players.size();
        AddPlayers(count, options);
        const std::string code = fmt::format("crown{}", first);
        Operate({"add-coupon", code, "VIP=3"});
        for (std::size_t player = first; player < Players.size(); ++player) Redeem(Players[player], code);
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

    /// Leaves the room and the lobby, for the home screen.
    void LeaveRoom(Device& player) {
        player.Do("tap VipLeave");
        player.Do("wait 1");
        player.Do("key escape");
        AwaitElement(player, "VIPLoungeButton");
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

}  // namespace test
