#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "base/Utf8.h"
#include "game/foundation/records/PlayerMiniProfile.h"
#include "protocol/Accounts.h"
#include "server/ServerTest.h"
#include "server/accounts/Bans.h"
#include "server/players/Player.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Accounts : public ServerTest {
protected:
    Reply WithEmail(const std::string& action, const std::string& password) {
        return Post("/auth/" + action,
                    {{"provider", "password"}, {"email", "Ann@example.org"}, {"secret", password}});
    }
    Pelvar::PlayerMiniProfile View(const TestPlayer& viewer, const std::string& id) {
        return base::FromJson<Pelvar::PlayerMiniProfile>(
                   Call(viewer, "GetPlayerMiniProfile", {{"otherId", id}}).Body)
            .value();
    }

    TestPlayer Me = NewPlayer("Myself");
};

TEST_F(Accounts, OnlyALiveTokenCallsAFunction) {
    for (const std::string& token : {std::string(), std::string("invented"), Me.Id, Me.Key})
        EXPECT_EQ(Enter({.Token = token}), 401);
    const TestPlayer before = Me;
    PassHours(1, Me);
    EXPECT_EQ(Enter(before), 401);
    EXPECT_EQ(Enter(Me), 200);

    Post("/auth/signout", {{"key", Me.Key}});
    EXPECT_EQ(Enter(Me), 401);
    EXPECT_EQ(Post("/auth/refresh", {{"key", Me.Key}}).Status, 401);
}

TEST_F(Accounts, NoSecretIsStoredInTheClear) {
    ASSERT_EQ(WithEmail("register", "correct horse").Status, 200);
    std::string stored;
    for (const char* file : {"pelvar.db", "pelvar.db-wal"})
        stored += base::ReadFile(Folder.Path() / file).value_or("");
    ASSERT_NE(stored.find("ann@example.org"), stored.npos);
    for (const std::string& secret : {Me.Key, Me.Token, std::string("correct horse")})
        EXPECT_EQ(stored.find(secret), stored.npos);
}

TEST_F(Accounts, WrongPasswordsAreSlowedAndAResetCodeWorksOnce) {
    const auto key = WithEmail("register", "first password").Json().Get<std::string>("DeviceKey");
    EXPECT_EQ(WithEmail("register", "another one").Status, 409);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WithEmail("signin", "guess").Status, 403);
    EXPECT_EQ(WithEmail("signin", "first password").Status, 429);
    Time += 2000;
    EXPECT_EQ(WithEmail("signin", "first password").Status, 200);

    Post("/auth/forgot", {{"email", "ann@example.org"}});
    const std::string mail = *base::ReadFile(*std::filesystem::directory_iterator(Folder.Path() / "outbox"));
    const protocol::FormFields reset{{"code", base::Split(mail, '\n').at(5)}, {"secret", "second password"}};
    EXPECT_EQ(Post("/auth/reset", reset).Status, 200);
    EXPECT_EQ(Post("/auth/reset", reset).Status, 401);
    EXPECT_EQ(Post("/auth/refresh", {{"key", key}}).Status, 401);
    EXPECT_EQ(WithEmail("signin", "first password").Status, 403);
    EXPECT_EQ(WithEmail("signin", "second password").Status, 200);
}

TEST_F(Accounts, ATestProviderTokenNeedsTheSandboxAndCannotTakeAnEmailAccount) {
    const auto userOf = [](const Reply& reply) { return reply.Json().Get<protocol::User>("Account").UserId; };
    const std::string ann = userOf(WithEmail("register", "a password"));
    const protocol::FormFields forged{
        {"provider", "other"}, {"secret", protocol::MakeTestProviderToken({"password", "ann@example.org"})}};
    EXPECT_NE(userOf(Post("/auth/signin", forged)), ann);
    Settings.Sandbox = false;
    Restart();
    EXPECT_EQ(Post("/auth/signin", forged).Status, 403);
}

TEST_F(Accounts, ABanHoldsUntilItEnds) {
    server::Bans(Store).Add(server::Bans::Kind::Player, Me.Id, 2, "Cheating");
    const auto check = [&] {
        return base::FromJson<Pelvar::CheckPlayerBanStatus>(
                   Post("/functions/CheckPlayerBan", {{"userId", Me.Id}}).Body)
            .value();
    };
    EXPECT_THAT(check(), testing::FieldsAre(true, Store.Now().AddDays(2), false, "Cheating"));
    EXPECT_EQ(Enter(Me), 403);
    PassHours(48, Me);
    EXPECT_FALSE(check().IsAnyActive);
    EXPECT_EQ(Enter(Me), 200);
}

TEST_F(Accounts, NamesFollowTheRuleAndAreLimitedOnceTheAccountIsFinished) {
    const auto rename = [&](const std::string& name) {
        return Call(Me, "ChangePlayerName", {{"newName", name}}).Status;
    };
    for (const char* name : {" ab ", "Admin", "two\nlines", "s h i t"}) EXPECT_EQ(rename(name), 400) << name;
    for (const char* name : {"One", "Two", "Three"}) EXPECT_EQ(rename(name), 200);
    Store.Transact(
        [&] { Store.Tree.Write(server::PlayerPaths(Me.Id).Stats / "FinishedCreatingAccount", true); });
    EXPECT_THAT((std::array{rename("Four"), rename("Four"), rename(" خمسة "), rename("Six")}),
                ElementsAre(200, 200, 200, 222));
    EXPECT_EQ(Store.Tree.Read<std::string>("UniqueIds/" + View(Me, Me.Id).PlayerId + "/DisplayName"), "خمسة");
}

TEST_F(Accounts, LikesCountOnceAndMessagesNeedVipAndNoBlock) {
    const TestPlayer other = NewPlayer();
    const server::PlayerPaths theirs(other.Id);
    Store.Transact([&] {
        Store.Tree.Write(theirs.MiniProfile / "Album", std::vector<Pelvar::AlbumDetails>{{"17", 99}});
    });
    for (int i = 0; i < 2; ++i) {
        Call(Me, "LikeProfile", {{"otherPlayer", other.Id}});
        Call(Me, "LikeAlbumImage",
             {{"otherPlayerId", other.Id}, {"albumImageId", "17"}, {"displayName", "Forged"}});
    }
    const auto view = View(Me, other.Id);
    EXPECT_TRUE(view.IsLiked);
    EXPECT_EQ(view.LikeCount, 1);
    EXPECT_THAT(view.Album, ElementsAre(testing::FieldsAre("17", 1, true)));
    EXPECT_EQ(Store.Tree.Read<std::string>(theirs.AlbumLikes("17") / Me.Id), "Myself");

    const auto send = [&] {
        return Call(Me, "SendDM", {{"otherPlayerId", other.Id}, {"message", "hi"}}).Status;
    };
    EXPECT_EQ(send(), 217);
    Call(Me, "SetReferral_VIP", {{"referreeUserId", other.Id}});
    EXPECT_THAT((std::array{send(), send()}), ElementsAre(201, 201));
    Store.Transact([&] { Store.Tree.Write(theirs.BlockList() / Me.Id, "Myself"); });
    EXPECT_EQ(send(), 217);
    EXPECT_EQ(Store.Tree.Keys(theirs.Messages() / Me.Id).size(), 2u);
    EXPECT_TRUE(View(Me, other.Id).Blocked);
}

TEST_F(Accounts, ADeletedPlayerLeavesNothingBehind) {
    Enter(Me);
    Win(Me);
    ASSERT_EQ(Send("PUT", "/files/Thumbs/" + Me.Id + ".jpg", base::Picture(8, 8).EncodeJpeg(),
                   "Authorization: Bearer " + Me.Token)
                  .Status,
              200);
    EXPECT_EQ(Call(Me, "DeleteProfile", {}, "a-key").Status, 200);

    EXPECT_EQ(Enter(Me), 401);
    const TestPlayer other = NewPlayer();
    EXPECT_EQ(Call(other, "GetUserInfo", {{"otherPlayerId", Me.Id}}).Status, 404);
    EXPECT_EQ(Call(other, "GetUserInfo", {{"otherPlayerId", "bot020"}}).Status, 200);
    EXPECT_EQ(Store.Sql.QueryInteger(
                  "SELECT count(*) FROM nodes WHERE instr(parent || key || coalesce(value, ''), :id)",
                  {{":id", Me.Id}}),
              0);
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folder.Path()))
        EXPECT_THAT(file.path().string(), Not(HasSubstr(Me.Id)));
}

}  // namespace
