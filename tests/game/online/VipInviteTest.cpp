// Invitations into a VIP room between two VIP friends, each in a game of their own, against a real server.
#include "game/online/FriendsTable.h"
#include "game/online/VipTable.h"

namespace test {
namespace {

class VipInvite : public FriendsTable<VipTable> {
protected:
    std::pair<Device*, Device*> TwoVipFriends() {
        return TwoFriends([this](const auto& given) { AddVipPlayers(1, given); });
    }
};

TEST_F(VipInvite, TheMasterInvitesAnOnlineFriendWhoAcceptsAndSitsInHisRoom) {
    const auto [annAt, bobAt] = TwoVipFriends();
    Device& ann = *annAt;
    Device& bob = *bobAt;
    ann.Do("tap HomeTab");
    AwaitElement(ann, "VIPLoungeButton", 20);
    // The master of a private room invites; the invitation stands for the room's code.
    const std::string room = CreateRoom(ann, {"VipPrivacyPrivate"});

    AwaitElement(ann, "VipInvite", 20);
    ann.Do("tap VipInvite");
    const std::string invite = "VipInvite-" + Uid(bob);
    AwaitElement(ann, invite, 20);
    EXPECT_FALSE(ann.Shows("VipNoOnlineFriends"));
    EXPECT_FALSE(ann.Shows("VipTables")) << "friends come into the room's own table";
    ann.Do("tap " + invite);
    AwaitElement(ann, "SuccessBanner", 20);
    // Closing the list leaves the master in his room.
    ann.Do("key escape");
    ann.Do("wait 0.5");
    EXPECT_TRUE(ann.Shows("VipRoomId"));
    EXPECT_FALSE(ann.Shows(invite));

    AwaitElement(bob, "InviteAccept", 20);
    EXPECT_EQ(bob.TextOf("InviteSenderName"),
              ann.Stored("ProfileData/MiniProfile/DisplayName").get<std::string>());
    EXPECT_EQ(bob.TextOf("InviteReward"), "0") << "a VIP room's invitation is free";
    bob.Do("tap InviteAccept");
    // No code is asked: the invitation lets him in.
    AwaitElement(bob, "VipSit2", 60);
    EXPECT_EQ(bob.TextOf("VipRoomId"), room.substr(0, 3) + "-" + room.substr(3));
    bob.Do("tap VipSit2");
    AwaitElement(ann, "VipBegin");
    EXPECT_FALSE(ann.Shows("VipSit2"));

    // His back action leaves the room and the room service, so the next mode finds its own lobby.
    bob.Do("key escape");
    bob.Do("wait 1");
    bob.Do("key escape");
    Await("Bob back home", [&] { return bob.Shows("VIPLoungeButton") && !bob.Shows("VipCreateRoom"); }, 30);
    Await("Bob's seat freed", [&] { return ann.Shows("VipSit2"); }, 30);
    Queue(bob, "ModeTwoPlayers");
    Await("Bob in the waiting room", [&] { return ann.Do(StateOf(Uid(bob)))["value"] == 2; }, 40);
}

}  // namespace
}  // namespace test
