/*
 * Follows private messages from the server's inbox into the device's database, on to the chats
 * panel, and from the message field back out to other players' inboxes. Incoming messages are
 * written to the server's tree and picked up by entering the home scene again. The panel is filled
 * straight from the local database, and sending goes through the real screens, including the
 * purchase that unlocks it. Results are then read from the database, the screen or the server's
 * tree, whichever the step ought to have changed.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/gui/InputField.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/home/HomeTest.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/messages/PVL_ChatsPanel.h"
#include "game/social/messages/PVL_PrivateChatListener.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "server/players/PlayerPaths.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class Conversations : public HomeTest {
protected:
    static std::vector<PrivateChat::Message> Cached(const std::string& partnerId) {
        std::vector<PrivateChat::Message> found;
        // Takes up to 50 messages, newest first, and turns them round so that tests can list them
        // in the order they were written. The result is returned at once, which relies on the
        // callback running within the call.
        PelvarLocalDataBase::GetMessages(
            partnerId, 50,
            [&](const auto& newestFirst) { found.assign(newestFirst.rbegin(), newestFirst.rend()); }, {});
        return found;
    }
    std::string Inbox() const { return PVL_PrivateChatListener::InboxPath(PelvarPlayer::UserId()); }

    static PVL_ChatsPanel& Panel() { return *PVL_LevelTwoParent::Instance()->ChatsPanel; }
    static std::vector<std::string> Listed() {
        std::vector<std::string> shown;
        for (const auto* row : FindObjects<PVL_PrivateChatElement>()) shown.push_back(row->Shown().UserId);
        // Sorted by id, so that expectations don't depend on the order in which the rows are
        // found.
        std::ranges::sort(shown);
        return shown;
    }
};

TEST_F(Conversations, TheInboxIsDrainedOnceAndABadKeyHoldsUpNothing) {
    // The operator's writes reach the game when it reads the inbox again, as a new home scene does.
    Put(Inbox(), {{"bot001", {{"200", "second"}, {"100", "first"}, {"soon", "not a time"}}}});
    ComeHomeAgain();
    Driver.Wait(2);
    // The keys are times and decide the order: 100 comes before 200, although it was written
    // second.
    EXPECT_THAT(Cached("bot001"), ElementsAre(FieldsAre("bot001", JDateTime{100}, "first"),
                                              FieldsAre("bot001", JDateTime{200}, "second")));
    // What was read has been removed from the server. The key that is no time stays where it is,
    // and did not keep the others from being drained.
    EXPECT_EQ(Do("db get " + Inbox())["value"], (driver::Json{{"bot001", {{"soon", "not a time"}}}}));

    // A reading that still holds a drained message, as one made before its removal does, beside a new one:
    // only the new one is added.
    Put(Inbox() + "/bot001", {{"100", "first"}, {"300", "third"}, {"soon", "not a time"}});
    ComeHomeAgain();
    Driver.Wait(2);
    // Two from before and one new. The message at time 100 is recognised as already stored.
    EXPECT_EQ(Cached("bot001").size(), 3u);
    EXPECT_EQ(Cached("bot001").back().MessageText, "third");
    EXPECT_EQ(PelvarLocalDataBase::GetChatsCount(), 1);

    Do("tap NotificationButton");
    Driver.Wait(1);
    EXPECT_EQ(TextOf("NotificationText"), "third");
}

TEST_F(Conversations, PagesCountBlockedPlayersButListThemNotAndDeletingTheLastPageGoesBack) {
    for (int number = 0; number < 23; ++number) {
        // Two digits, so that sorting by text is sorting by number. The later the number, the
        // newer the chat, which puts u22 first.
        const std::string userId = fmt::format("u{:02}", number);
        PelvarLocalDataBase::SetChat(userId, {.UserId = userId, .Message = "hi", .Timestamp = {number + 1}});
    }
    PelvarPlayer::LocalPlayer().ProfileData.BlockList["u20"] = "Blocked";
    Do("tap PublicChatButton");
    Driver.Wait(1.5);
    // Ten chats to a page: 23 make pages of 10, 10 and 3. The first runs from u22 down to u13, but
    // shows nine rows because u20 is blocked and still takes up a place.
    EXPECT_EQ(Panel().PagesCount(), 3);
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"u13", "u14", "u15", "u16", "u17", "u18", "u19", "u21", "u22"}));

    Do("tap ChatsNext");
    Do("tap ChatsNext");
    Driver.Wait(0.5);
    // Pages are counted from zero, so this is the last one.
    EXPECT_EQ(Panel().CurrentPage(), 2);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"u00", "u01", "u02"}));
    FindObjects<PVL_PrivateChatElement>().front()->SetIsSelected(true);
    Driver.Wait(0.5);
    EXPECT_EQ(TextOf("ChatSelectionCount"), "1 Chat selected");
    // One row is already selected; selecting it again must not count it twice, so the text says 3
    // and not 4.
    for (auto* row : FindObjects<PVL_PrivateChatElement>()) row->SetIsSelected(true);
    Driver.Wait(0.5);
    EXPECT_EQ(TextOf("ChatSelectionCount"), "3 Chats selected");
    Do("tap ChatsDelete");
    Driver.Wait(2);
    // The 20 chats left fill two pages. Page 2 no longer exists, so the panel steps back to page
    // 1, which runs from u12 down to u03.
    EXPECT_EQ(Panel().PagesCount(), 2);
    EXPECT_EQ(Panel().CurrentPage(), 1);
    EXPECT_EQ(Listed().front(), "u03");
    EXPECT_EQ(PelvarLocalDataBase::GetChatsCount(), 20);
    // Deleting also ends the selection, and the button goes with it.
    EXPECT_FALSE(Shows("ChatsDelete"));
}

TEST_F(Conversations, TheCardsChatSendsOnlyToThePlayerShownAndItsTabGoesBackToTheCard) {
    // Looks the field up afresh at every call, since the chat is closed and opened again in
    // between.
    const auto placeholder = [] { return Find<InputField>("NewMessageInput").Placeholder().Text(); };
    // Before typing, a player without VIP learns that sending needs it.
    PVL_LevelThreeParent::Instance()->MiniProfile->ShowChatOnly("bot001");
    Do("until NewMessageInput 20");
    EXPECT_EQ(placeholder(), "Become VIP to send messages");
    Do("key escape");
    Do("wait 1");

    // VIP days through a test payment, which sending needs.
    for (const char* step : {"tap StoreTab", "until VIPToggle 20", "tap VIPToggle", "wait 1"}) Do(step);
    // Scrolls until the pack comes into view and gives up after 40 notches; the tap that follows
    // would then fail to find it.
    for (int notch = 0; notch < 40 && !Shows("Pack-pelvar_vip_7"); ++notch) Do("wheel 260 500 -3");
    for (const char* step :
         {"wheel 260 500 -6", "wait 0.5", "tap Pack-pelvar_vip_7/VIPPackBuy", "until PaymentPay 20",
          "tap PaymentPay", "until PopUpOk 20", "tap PopUpOk", "until VIPRevealContinue 20",
          "tap VIPRevealContinue", "wait 1", "tap HomeTab", "wait 1"})
        Do(step);
    // Writes and sends through the visible controls, so the message goes to whichever player the
    // open chat belongs to.
    const auto send = [this](const std::string& text) {
        for (const std::string& step : {std::string("tap NewMessageInput"), "type " + text,
                                        std::string("tap SendMessageBttn"), std::string("wait 1")})
            Do(step);
    };

    // The first message goes to one player and the next, from a card, to another. A chat that
    // still held the earlier partner would send the second message to the wrong inbox.
    PVL_LevelThreeParent::Instance()->MiniProfile->ShowChatOnly("bot001");
    Do("until NewMessageInput 20");
    EXPECT_EQ(placeholder(), "Write a message");
    send("to Priya");
    Do("key escape");
    Do("wait 1");
    PVL_LevelThreeParent::Instance()->MiniProfile->Show("bot002");
    // A seeded best friend makes the card taller than its view: the button is at the end.
    Do("until CardName 20");
    Do("wheel 260 500 -10");
    Do("wait 1");
    Do("until ChatButton 20");
    Do("tap ChatButton");
    Do("until NewMessageInput 5");
    send("to Lucas");
    // Back closes the tab and leaves the card.
    Do("key escape");
    Do("wait 1");
    EXPECT_FALSE(Shows("NewMessageInput"));
    EXPECT_TRUE(Shows("CardName"));

    std::map<std::string, std::vector<std::string>> received;
    Operate([&](server::Store& store) {
        for (const char* bot : {"bot001", "bot002"}) {
            // Messages lie in the receiver's inbox under the sender's id, with the time as the
            // key.
            const server::Path inbox = server::PlayerPaths(bot).Messages() / PelvarPlayer::UserId();
            for (const std::string& key : store.Tree.Keys(inbox))
                received[bot].push_back(store.Tree.Read<std::string>(inbox / key));
        }
    });
    // Comparing the whole map also rules out a message delivered twice or to both players.
    EXPECT_EQ(received, (std::map<std::string, std::vector<std::string>>{{"bot001", {"to Priya"}},
                                                                         {"bot002", {"to Lucas"}}}));
    // The sender keeps his own copy, filed under the partner, which makes one chat for each of the
    // two.
    EXPECT_EQ(Cached("bot002").back().MessageText, "to Lucas");
    EXPECT_EQ(PelvarLocalDataBase::GetChatsCount(), 2);
}

}  // namespace
}  // namespace Pelvar
