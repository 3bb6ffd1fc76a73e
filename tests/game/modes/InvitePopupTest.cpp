// The invitation popup on the receiving side, fed invitations straight from the inbox's event.
#include "game/GameTest.h"
#include "game/foundation/GameStatics.h"
#include "game/online/invites/GameInvites.h"

namespace Pelvar {
namespace {

class InvitePopup : public GameTest {
protected:
    InvitePopup() {
        Driver.StartGame();
        Flow("home");
    }

    static void Receive(std::int32_t id, const std::string& tierId, const std::string& senderId = "bot003",
                        const std::string& senderName = "Bot") {
        GameInvitation invitation;
        invitation.Id = id;
        invitation.SenderId = senderId;
        invitation.SenderName = senderName;
        invitation.TierId = tierId;
        GameInvites::OnInvitationReceived(invitation);
    }
};

TEST_F(InvitePopup, AnUnknownTableIsDroppedAndAnotherInvitationStartsTheCountdownAgain) {
    // Nothing can be shown, nor played, for a table that the game does not know.
    Receive(1, "no-such-table");
    Driver.Wait(2);
    EXPECT_FALSE(Shows("InviteAccept"));

    const std::string table = GameStatics::Data().Tiers.front().Id;
    Receive(2, table);
    Driver.Wait(2);
    ASSERT_TRUE(Shows("InviteAccept"));
    // The same sender again, ten seconds on: the popup counts its time from now.
    Driver.Wait(8);
    Receive(3, table);
    Driver.Wait(8);
    EXPECT_TRUE(Shows("InviteAccept"));
    Driver.Wait(10);
    EXPECT_FALSE(Shows("InviteAccept"));
    // Left to run out, it is refused, so that its sender need not wait for his own time-out.
    const std::string me = Do("whoami")["uid"];
    EXPECT_EQ(Do("db get Game-Invites-V2/Competitive/bot003_" + me + "/Status")["value"],
              static_cast<int>(InvitationStatus::Rejected));
}

TEST_F(InvitePopup, OfTwoSendersWithinTheWaitTheFirstIsShownAndTheOtherRefused) {
    const std::string table = GameStatics::Data().Tiers.front().Id;
    Receive(1, table, "bot003", "Bot");
    Driver.Wait(0.5);
    Receive(2, table, "bot000", "Other");
    Driver.Wait(2);
    ASSERT_TRUE(Shows("InviteAccept"));
    EXPECT_EQ(TextOf("InviteSenderName"), "Bot");
    // Long after the second's own wait, the popup still belongs to the first.
    Driver.Wait(3);
    EXPECT_EQ(TextOf("InviteSenderName"), "Bot");
    const std::string me = Do("whoami")["uid"];
    EXPECT_EQ(Do("db get Game-Invites-V2/Competitive/bot000_" + me + "/Status")["value"],
              static_cast<int>(InvitationStatus::Rejected));
    EXPECT_TRUE(Do("db get Game-Invites-V2/Competitive/bot003_" + me + "/Status")["value"].is_null());
}

}  // namespace
}  // namespace Pelvar
