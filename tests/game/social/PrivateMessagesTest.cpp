// Private messages between players, each on a device of their own, through a real server.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "game/online/TableTest.h"
#include "game/social/messages/Conversations.h"
#include "game/social/messages/PVL_PrivateMessage.h"

namespace test {
namespace {

class PrivateMessages : public TableTest {
protected:
    // VIP days are paid for with test payments.
    PrivateMessages() : TableTest({"--sandbox"}) {}

    static void BuyVip(Device& player) {
        for (const char* step : {"tap StoreTab", "until VIPToggle 20", "tap VIPToggle", "wait 1"})
            player.Do(step);
        for (int notch = 0; notch < 40 && !player.Shows("Pack-pelvar_vip_7"); ++notch)
            player.Do("wheel 260 500 -3");
        player.Do("wheel 260 500 -6");
        for (const char* step :
             {"wait 0.5", "tap Pack-pelvar_vip_7/VIPPackBuy", "until PaymentPay 20", "tap PaymentPay",
              "until PopUpOk 20", "tap PopUpOk", "until VIPRevealContinue 20", "tap VIPRevealContinue",
              "wait 1", "tap HomeTab", "wait 1"})
            player.Do(step);
    }

    /// The texts of the shown elements of that name, from the top of the screen down.
    static std::vector<std::string> TextsOf(Device& player, std::string_view element) {
        std::vector<std::pair<double, std::string>> found;
        const Json tree = player.Do("tree");
        for (const Json& node : tree["nodes"]) {
            if (node["name"] == element)
                found.emplace_back(node["rect"][1].get<double>(), node.value("text", ""));
        }
        std::ranges::sort(found);
        std::vector<std::string> texts;
        for (auto& [top, text] : found) texts.push_back(std::move(text));
        return texts;
    }

    static std::vector<std::string> Numbered(int first, int last) {
        std::vector<std::string> texts;
        for (int number = first; number <= last; ++number)
            texts.push_back(fmt::format("Message {:02}", number));
        return texts;
    }
};

/// The chat's rows in the order shown, with the text of the bubble that each shows.
std::vector<std::string> ChatHere() {
    std::vector<const Pelvar::PVL_PrivateMessage*> rows;
    for (const auto* row : engine::FindObjects<Pelvar::PVL_PrivateMessage>()) {
        if (row->GetNode().ActiveSelf()) rows.push_back(row);
    }
    std::ranges::sort(rows, {}, [](const auto* row) { return row->GetNode().SiblingIndex(); });
    std::vector<std::string> texts;
    for (const auto* row : rows) {
        for (const auto* label : row->GetNode().GetAllInChildren<engine::Label>(true)) {
            if (label->GetNode().Name == "Message" && label->GetNode().ActiveInHierarchy())
                texts.push_back(label->Text());
        }
    }
    return texts;
}

TEST_F(PrivateMessages, MessagesToAnOfflinePlayerArriveOnceInOrderWithOneEntryAndCanBeDeleted) {
    AddPlayers(1);
    AddPlayerHere();
    Device& receiver = Players[0];
    Device& sender = Players[1];
    BuyVip(sender);
    const std::string receiverId = receiver.Do("whoami")["uid"];
    receiver.Do("net off");

    Pelvar::Conversations::Open(receiverId);
    sender.Do("until NewMessageInput 20");
    // Past the 25 rows that a chat holds.
    for (const std::string& text : Numbered(1, 27)) {
        for (const std::string& step : {std::string("tap NewMessageInput"), "type " + text,
                                        std::string("tap SendMessageBttn"), std::string("wait 0.3")})
            sender.Do(step);
    }
    EXPECT_EQ(ChatHere(), Numbered(3, 27));

    receiver.Do("net on");
    Await("the inbox to be drained", [&] { return receiver.Stored("ProfileData/Messages").is_null(); });
    Await("the toast to go", [&] { return !receiver.Shows("NotificationToast"); });
    receiver.Do("tap NotificationButton");
    receiver.Do("wait 1");
    // One entry for all the messages, over the first gift's.
    EXPECT_EQ(TextsOf(receiver, "NotificationText"),
              (std::vector<std::string>{"Message 27", "Your daily gift is ready to be claimed!"}));
    receiver.Do("key escape");
    receiver.Do("wait 1");

    receiver.Do("tap PublicChatButton");
    // Pooled rows are named by their ids.
    AwaitElement(receiver, "ChatLastMessage", 20);
    EXPECT_EQ(TextsOf(receiver, "ChatLastMessage"), std::vector<std::string>{"Message 27"});
    receiver.Do("tap ChatName");
    AwaitElement(receiver, "NewMessageInput", 20);
    receiver.Do("wait 1");
    const std::vector<std::string> shown = TextsOf(receiver, "Message");
    // The newest are at the bottom; the scroll view shows a part of the 25.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Message 27");
    const auto all = Numbered(3, 27);
    EXPECT_TRUE(std::ranges::equal(shown, std::vector(all.end() - std::ssize(shown), all.end())))
        << testing::PrintToString(shown);

    receiver.Do("key escape");
    receiver.Do("wait 1");
    receiver.Do("tap ChatSelect");
    AwaitElement(receiver, "ChatsDelete", 5);
    EXPECT_EQ(receiver.TextOf("ChatSelectionCount"), "1 Chat selected");
    receiver.Do("tap ChatsDelete");
    AwaitElement(receiver, "NoChats", 5);
    EXPECT_FALSE(receiver.Shows("ChatLastMessage"));
}

}  // namespace
}  // namespace test
