// The developer's screen for trying challenges by hand.
#include <fmt/format.h>

#include "base/Utf8.h"
#include "game/GameTest.h"
#include "game/online/invites/GameInvites.h"

namespace Pelvar {
namespace {

// Drives the challenge screen by its buttons and judges each press by the last line of the log.
// The test first makes presses that must be refused, then hands one invitation straight to
// GameInvites and rejects it. The order matters: accepting is refused both before the invitation
// comes and after it has been rejected.
class InvitesTester : public GameTest {
protected:
    InvitesTester() { Driver.StartGame(); }

    // The wait gives an answer time to reach the log. A press that logs nothing returns the line
    // of an earlier one.
    std::string Tap(const std::string& button, double seconds = 0.5) {
        Do("tap " + button);
        Do(fmt::format("wait {}", seconds));
        const std::vector<std::string> lines = base::Split(TextOf("TesterLog"), '\n');
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(InvitesTester, LogsWhatItReceivesAndRefusesWhatItCannotDo) {
    Flow("home");
    Do("invites-tester a/b");
    Do("wait 1");
    // The id goes into database paths.
    EXPECT_EQ(Tap("TesterSend"), "That is not a user id");
    EXPECT_EQ(Tap("TesterAccept"), "No challenge has come yet");
    EXPECT_EQ(Tap("TesterReady"), "No room or no challenge to announce");
    Do("tap TesterUserId");
    // Selecting everything first makes the typed text replace a/b instead of joining it.
    Do("key select-all");
    Do("type nobody");
    EXPECT_EQ(Tap("TesterSend", 2), "The challenge could not be sent, or ran out");

    // As the inbox hands it on.
    GameInvitation invitation;
    invitation.Id = 7;
    invitation.SenderId = "friend1";
    invitation.SenderName = "Ravi";
    GameInvites::Instance().OnInvitesListChange({invitation});
    Do("wait 0.5");
    EXPECT_EQ(base::Split(TextOf("TesterLog"), '\n').back(),
              "Received a new competitive invite, sender: Ravi");
    EXPECT_EQ(Tap("TesterReject", 2), "Rejected");
    EXPECT_EQ(Tap("TesterAccept"), "No challenge has come yet");
    Do("key escape");
    Do("wait 1");
    EXPECT_FALSE(Shows("InvitesTester"));
}

}  // namespace
}  // namespace Pelvar
