#include <gmock/gmock.h>

#include "base/Json.h"

#include "server/ServerTest.h"
#include "server/database/Rules.h"

namespace {

class Invites : public ServerTest {
protected:
    bool Writes(const TestPlayer& player, const server::Path& path, const std::string& json) {
        const auto value = base::JsonValue::Parse(json).value();
        try {
            Store.Transact([&] { server::Rules::Write(Store.Tree, player.Id, path, *value, {}); });
            return true;
        } catch (const server::Refusal&) {
            return false;
        }
    }
    static std::string Entry(const TestPlayer& sender, int id) {
        return R"({"Id":)" + std::to_string(id) + R"(,"SenderName":"Someone","SenderId":")" + sender.Id +
               R"("})";
    }
    static std::string Inbox(const std::vector<std::string>& entries) {
        std::string list;
        for (const auto& entry : entries) list += (list.empty() ? "" : ",") + entry;
        return R"({"Value":[)" + list + "]}";
    }
    server::Path InboxOf(const TestPlayer& player) const { return "Game-Invites-V2/" + player.Id + "/In"; }

    TestPlayer Owner = NewPlayer("Owner");
    TestPlayer Inviter = NewPlayer("Inviter");
    TestPlayer Other = NewPlayer("Other");
};

TEST_F(Invites, AnInviterAddsAndRemovesOnlyHisOwnInvitations) {
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Other, 1)})));
    EXPECT_TRUE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Inviter, 1)})));
    EXPECT_TRUE(Writes(Other, InboxOf(Owner), Inbox({Entry(Inviter, 1), Entry(Other, 2)})));
    // Neither may take out, or rewrite, the other's.
    EXPECT_FALSE(Writes(Other, InboxOf(Owner), Inbox({Entry(Other, 2)})));
    EXPECT_FALSE(Writes(Other, InboxOf(Owner), Inbox({Entry(Other, 1), Entry(Other, 2)})));
    EXPECT_FALSE(Writes(Other, InboxOf(Owner), "null"));
    EXPECT_TRUE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Other, 2)})));
    EXPECT_TRUE(Writes(Other, InboxOf(Owner), Inbox({})));
}

TEST_F(Invites, TheOwnerOnlyTakesInvitationsOut) {
    ASSERT_TRUE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Inviter, 1), Entry(Inviter, 2)})));
    EXPECT_FALSE(
        Writes(Owner, InboxOf(Owner), Inbox({Entry(Inviter, 1), Entry(Inviter, 2), Entry(Owner, 3)})));
    EXPECT_TRUE(Writes(Owner, InboxOf(Owner), Inbox({Entry(Inviter, 2)})));
    EXPECT_TRUE(Writes(Owner, InboxOf(Owner), "null"));
    EXPECT_TRUE(server::Rules::MayRead(Inviter.Id, InboxOf(Owner)));
    EXPECT_FALSE(server::Rules::MayRead("", InboxOf(Owner)));
}

TEST_F(Invites, AnInboxIsABoundedListOfRecords) {
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), R"({"Value":"text"})"));
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), R"("text")"));
    std::vector<std::string> many;
    for (int i = 0; i < 51; ++i) many.push_back(Entry(Inviter, i));
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), Inbox(many)));
}

TEST_F(Invites, AHandshakeBelongsToItsTwoPlayers) {
    const server::Path handshake = "Game-Invites-V2/Competitive/" + Inviter.Id + "_" + Owner.Id;
    const std::string record = R"({"Status":0,"RoomName":""})";
    EXPECT_TRUE(Writes(Inviter, handshake, record));
    EXPECT_TRUE(Writes(Owner, handshake / "Status", "1"));
    EXPECT_FALSE(Writes(Other, handshake / "Status", "2"));
    EXPECT_FALSE(Writes(Other, "Game-Invites-V2/Competitive/" + Other.Id, record));
    EXPECT_TRUE(server::Rules::MayRead(Owner.Id, handshake / "Status"));
    EXPECT_FALSE(server::Rules::MayRead(Other.Id, handshake));
    EXPECT_FALSE(Writes(Inviter, handshake, R"("text")"));
}

}  // namespace
