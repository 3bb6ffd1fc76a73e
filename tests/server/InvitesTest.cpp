#include <gmock/gmock.h>

#include "base/Json.h"
#include "protocol/Refusals.h"
#include "server/ServerTest.h"
#include "server/database/Rules.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"
#include "server/players/PlayerPaths.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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
    Reply Send(const TestPlayer& from, const TestPlayer& to, const std::string& invitation) const {
        return Call(from, "SendInvitation", {{"otherId", to.Id}, {"invitation", invitation}});
    }
    /// Each entry as stored.
    std::vector<std::string> Stored(const TestPlayer& owner) {
        std::vector<std::string> entries;
        const base::JsonValue inbox = Store.Tree.Get(InboxOf(owner));
        const base::Json& list = base::json::Member(*inbox, "Value");
        if (base::json::IsArray(list))
            for (const base::Json* entry : base::json::Elements(list))
                entries.push_back(base::json::Dump(*entry));
        return entries;
    }
    std::vector<std::string> SendersIn(const TestPlayer& owner) {
        std::vector<std::string> senders;
        for (const std::string& entry : Stored(owner))
            senders.push_back(base::JsonValue::Parse(entry).value().Get<std::string>("SenderId"));
        return senders;
    }
    void Block(const TestPlayer& blocker, const TestPlayer& blocked) {
        Store.Transact(
            [&] { Store.Tree.Write(server::PlayerPaths(blocker.Id).BlockList() / blocked.Id, "x"); });
    }

    TestPlayer Owner = NewPlayer("Owner");
    TestPlayer Inviter = NewPlayer("Inviter");
    TestPlayer Other = NewPlayer("Other");
};

TEST_F(Invites, AnInvitationGoesInTheSendersNameIntoAnInboxThatOnlyItsOwnerReads) {
    EXPECT_EQ(Send(Inviter, Owner, Entry(Other, 1)).Status, 200);
    EXPECT_EQ(Send(Other, Owner, Entry(Other, 2)).Status, 200);
    EXPECT_THAT(SendersIn(Owner), ElementsAre(Inviter.Id, Other.Id)) << "the sender's id is the caller's";

    EXPECT_TRUE(server::Rules::MayRead(Owner.Id, InboxOf(Owner)));
    for (const std::string& reader : {Inviter.Id, Other.Id, std::string()}) {
        EXPECT_FALSE(server::Rules::MayRead(reader, InboxOf(Owner))) << reader;
        EXPECT_FALSE(server::Rules::MayFollow(reader, InboxOf(Owner))) << reader;
    }
    // Nobody but the owner writes it, not even to add his own.
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Inviter, 3)})));
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), "null"));

    EXPECT_EQ(Call(Other, "WithdrawInvitation", {{"otherId", Owner.Id}, {"invitationId", "1"}}).Status, 200);
    EXPECT_THAT(SendersIn(Owner), ElementsAre(Inviter.Id, Other.Id)) << "only his own";
    EXPECT_EQ(Call(Other, "WithdrawInvitation", {{"otherId", Owner.Id}, {"invitationId", "2"}}).Status, 200);
    EXPECT_EQ(Call(Inviter, "WithdrawInvitation", {{"otherId", Owner.Id}}).Status, 200);
    EXPECT_THAT(SendersIn(Owner), IsEmpty());
}

TEST_F(Invites, WhoSentItIsTheServersToSay) {
    Store.Transact([&] {
        server::Player inviter(Store, Inviter.Id);
        inviter.AddVipDays(3);
        inviter.SetProfileField("AvatarUrl", std::string("Avatar_7"));
        inviter.Save();
    });
    const std::string forged =
        R"({"Id":1,"SenderName":"Admin","AvatarUrl":"Avatar_Staff","VIPUntil":{"value":4102444800000}})";
    ASSERT_EQ(Send(Inviter, Owner, forged).Status, 200);
    const auto stored = base::JsonValue::Parse(Stored(Owner).at(0)).value();
    EXPECT_EQ(stored.Get<std::string>("SenderName"), "Inviter");
    EXPECT_EQ(stored.Get<std::string>("AvatarUrl"), "Avatar_7");
    EXPECT_EQ(stored.Get<Pelvar::JDateTime>("VIPUntil").value, StatsOf(Inviter).VIPUntil.value);
    EXPECT_EQ(stored.Get<int>("Id"), 1) << "the rest is the sender's";

    // The game data's administrators are shown as such.
    auto data = base::JsonValue::Parse(server::Operator::ExportGameData(Store)).value();
    data.Set("PrevUsers", std::vector<std::string>{Other.Id});
    Store.Transact([&] { server::Operator::ImportGameData(Store, data.Dump()); });
    Restart();
    ASSERT_EQ(Send(Other, Owner, Entry(Other, 2)).Status, 200);
    EXPECT_EQ(base::JsonValue::Parse(Stored(Owner).at(1)).value().Get<std::string>("SenderName"), "Admin");
}

TEST_F(Invites, ABlockEitherWayKeepsInvitationsOut) {
    Block(Owner, Inviter);
    Block(Other, Owner);
    EXPECT_EQ(Send(Inviter, Owner, Entry(Inviter, 1)).Status, protocol::refusals::Invitations::NotAllowed);
    EXPECT_EQ(Send(Owner, Other, Entry(Owner, 2)).Status, protocol::refusals::Invitations::NotAllowed);
    EXPECT_EQ(Send(Owner, Owner, Entry(Owner, 3)).Status, protocol::refusals::Invitations::NotAllowed);
    EXPECT_FALSE(Writes(Inviter, InboxOf(Owner), Inbox({Entry(Inviter, 4)})));
    EXPECT_THAT(SendersIn(Owner), IsEmpty());
    EXPECT_THAT(SendersIn(Other), IsEmpty());
}

TEST_F(Invites, TheOwnerOnlyTakesInvitationsOut) {
    ASSERT_EQ(Send(Inviter, Owner, Entry(Inviter, 1)).Status, 200);
    ASSERT_EQ(Send(Inviter, Owner, Entry(Inviter, 2)).Status, 200);
    const std::string first = Stored(Owner)[0], second = Stored(Owner)[1];
    EXPECT_FALSE(Writes(Owner, InboxOf(Owner), Inbox({first, second, Entry(Owner, 3)})));
    EXPECT_FALSE(Writes(Owner, InboxOf(Owner), R"({"Value":"text"})"));
    EXPECT_TRUE(Writes(Owner, InboxOf(Owner), Inbox({second})));
    EXPECT_TRUE(Writes(Owner, InboxOf(Owner), "null"));
}

TEST_F(Invites, AnInboxIsABoundedListOfRecords) {
    EXPECT_EQ(Send(Inviter, Owner, R"("text")").Status, 400);
    EXPECT_EQ(Send(Inviter, Owner, R"({"SenderName":")" + std::string(1024, 'a') + R"("})").Status, 400);
    EXPECT_EQ(
        Call(Inviter, "SendInvitation", {{"otherId", "nobody"}, {"invitation", Entry(Inviter, 1)}}).Status,
        404);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Send(Inviter, Owner, Entry(Inviter, i)).Status, 200);
    EXPECT_EQ(Send(Other, Owner, Entry(Other, 50)).Status, protocol::refusals::Invitations::InboxFull);
    EXPECT_EQ(SendersIn(Owner).size(), 50u);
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
