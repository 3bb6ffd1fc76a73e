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

    static void Receive(std::int32_t id, const std::string& tierId) {
        GameInvitation invitation;
        invitation.Id = id;
        invitation.SenderId = "bot003";
        invitation.SenderName = "Bot";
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
}

}  // namespace
}  // namespace Pelvar
