/*
 * Plays online matches in which a test speaks for the other players. It calls the chat or gift RPC
 * straight on the service as a chosen sender, waits a moment, then reads the overlay's nodes to
 * see what was let through. Begin comes first in each test and sets the kind of match and the
 * player's own seat. What the player sends is read back from the service, while marks, gifts and
 * result rows are read from the scene.
 */
#include <gmock/gmock.h>

#include "game/OnlineMatchTest.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;

class OnlineOverlay : public OnlineMatchTest {
protected:
    /// In the name of `seat`, which belongs to the sender only if that is `seat + 1`.
    void Say(int sender, int seat, const std::string& text, int bubble = 0) {
        // The values go in the order text, seat, bubble and a closing 0, the same four that the
        // player's own message is expected to carry in the filter test.
        service->Call(sender, "Chat", "SendChatViaRPC", {text, seat, bubble, 0});
        Driver.Wait(0.1);
    }

    void OpenGifts() {
        Do("tap GiftsButton");
        Do("until GiftSend 10");
    }
    static bool Marked(int seat) {
        return FindNode("GiftSeat" + std::to_string(seat) + "/GiftPlayerMark")->ActiveInHierarchy();
    }

    /// Of the labels with that name that are switched on, in or out of view, from the top down.
    static std::vector<std::string> Texts(std::string_view name) {
        std::vector<std::string> texts;
        // Nothing is sorted here, so the order of the result is the order in which FindObjects
        // gives the labels.
        for (const Label* label : FindObjects<Label>()) {
            if (label->GetNode().Name == name) texts.push_back(label->Text());
        }
        return texts;
    }
};

TEST_F(OnlineOverlay, TheChatShowsOnlyWhatASeatThatIsNotMutedSaysItself) {
    Begin(GamePlayType::FreeForAll, 0);
    Say(2, 1, "<b>hello</b>");
    // Sender 2 holds seat 1, so a line for seat 2, which is sender 3's, must be dropped. The list
    // checked below would show it otherwise.
    Say(2, 2, "forged");
    Say(2, 1, "no such bubble", 99);
    EXPECT_TRUE(Shows("ChatPopUp"));
    for (const char* line : {"tap MessagesButton", "until ChatMenu", "tap ChatMenu", "until MuteButton"})
        Do(line);
    Do("tap MuteButton");
    EXPECT_FALSE(Shows("ChatPopUp"));
    Say(2, 1, "muted");
    // Muting holds for one seat only: seat 2 is still heard. Of the five lines said so far, two
    // remain, and the first keeps its tags as plain text.
    Say(3, 2, "नमस्ते");
    EXPECT_THAT(Texts("MessageText"), ElementsAre("<b>hello</b>", "नमस्ते"));

    // Two lines are already listed, so these make 17. The list keeps the newest 15, which pushes
    // out both older ones and leaves "0" at the front.
    for (int i = 0; i < 15; ++i) Say(3, 2, std::to_string(i));
    ASSERT_EQ(Texts("MessageText").size(), 15);
    EXPECT_EQ(Texts("MessageText").front(), "0");
    EXPECT_EQ(Texts("MessageText").back(), "14");
}

TEST_F(OnlineOverlay, AMessageGoesOutFilteredAndWithItsDigitsFolded) {
    Begin(GamePlayType::Default, 1);
    // The first tap on ChatSend comes while the input is empty and must send nothing, which is why
    // exactly one call is expected below.
    for (const char* line : {"tap MessagesButton", "until ChatInput", "tap ChatSend", "tap ChatInput",
                             "type shit ٣३", "key enter"})
        Do(line);
    const auto sent = service->Sent("SendChatViaRPC");
    ASSERT_EQ(sent.size(), 1);
    // The word turns into four signs, and the Arabic and the Devanagari three both become an ASCII
    // 3. The 1 is the player's own seat.
    EXPECT_EQ(sent[0].Arguments, (hosted::RoomValues{"@#$% 33", 1, 0, 0}));
}

TEST_F(OnlineOverlay, TheOnlyOtherPlayerIsTheGiftsRecipientAlready) {
    Begin(GamePlayType::Default, 0);
    OpenGifts();
    EXPECT_TRUE(Marked(1));
}

TEST_F(OnlineOverlay, OfThreeOtherPlayersTheGiftsRecipientIsChosen) {
    Begin(GamePlayType::FreeForAll, 0);
    OpenGifts();
    EXPECT_FALSE(Marked(1) || Marked(2) || Marked(3));
    Do("tap GiftSeat2");
    EXPECT_TRUE(Marked(2));
}

TEST_F(OnlineOverlay, AGiftLandsOnItsSeatAndOnlyOneThatStaysOutlastsItsSeconds) {
    Begin(GamePlayType::FreeForAll, 0);
    const auto gifts = [](int seat) {
        std::vector<std::string> names;
        // A gift that has been replaced can still hang among the children while it is being
        // destroyed, so such nodes are left out.
        for (const Node* gift : Panel(seat).GiftPosition->Children()) {
            if (!gift->IsBeingDestroyed()) names.push_back(gift->Name);
        }
        return names;
    };
    const auto toss = [&](int sender, const std::string& gift, int giver, int receiver) {
        service->Call(sender, "Gifts", "SendGiftViaRPC", {gift, giver, receiver});
        Driver.Wait(0.1);
    };
    const int onTurn = TurnsSystem::Instance()->CurrentTurnIndex;
    // The brightness checks at the end hold only while seat 0 is on turn.
    ASSERT_EQ(onTurn, 0);
    // A rose and a crown stay, the second in place of the first; tea fades.
    toss(2, "Gift_Classic_0", 1, 2);
    toss(2, "Gift_Classic_4", 1, 2);
    toss(3, "Gift_Classic_1", 2, 0);
    // In another's name, at no seat, or unknown here: nothing.
    toss(3, "Gift_Classic_0", 1, 3);
    toss(2, "Gift_Classic_0", 1, 7);
    toss(2, "Gift_Classic_0", 1, -1);
    toss(2, "Gift_Unknown", 1, 3);
    EXPECT_THAT(gifts(2), ElementsAre("ThrownGift-Gift_Classic_4"));
    EXPECT_THAT(gifts(0), ElementsAre("ThrownGift-Gift_Classic_1"));
    // Both the forged gift and the unknown one were aimed at seat 3, so an empty seat shows that
    // neither was accepted.
    EXPECT_THAT(gifts(3), testing::IsEmpty());

    // The tea was still there about half a second after it landed, and must be gone after these
    // four more.
    Driver.Wait(4);
    EXPECT_THAT(gifts(0), testing::IsEmpty());
    EXPECT_THAT(gifts(2), ElementsAre("ThrownGift-Gift_Classic_4"));
    const Rect face = Panel(2).PlayerProfilePicture->GetNode().WorldRect();
    const Rect crown = Panel(2).GiftPosition->Find("ThrownGift-Gift_Classic_4")->WorldRect();
    EXPECT_FALSE(crown.Contains(face.Center())) << "the crown rests clear of his face";
    EXPECT_LT(crown.Width(), face.Width() / 2);
    EXPECT_EQ(Panel(0).CanvasGroup->Alpha(), 1) << "the seat on turn stays bright";
    EXPECT_EQ(Panel(2).CanvasGroup->Alpha(), 0.5f);
}

TEST_F(OnlineOverlay, TheTeamMateStandsWithThePlayerWhateverTheScores) {
    Begin(GamePlayType::Teams, 1);
    // Seats 0 to 3 get 30, 70, 60 and 10. The player in seat 1 has the best single score, but with
    // seat 3 his side makes 80 against 90, so he loses.
    for (int seat = 0; const int score : {30, 70, 60, 10}) Panel(seat++).PlayerTotalScore = score;
    PVL_ResultsPanel::Instance()->Show();
    Do("until ResultsContinue");
    EXPECT_TRUE(Shows("ResultsLose"));
    // The player's row comes first and his mate's 10 second, ahead of the other side's 60 and 30.
    EXPECT_THAT(Texts("RowScore"), ElementsAre("70", "10", "60", "30"));
}

}  // namespace
}  // namespace Pelvar
