/*
 * Drives the account side of the game server from outside, by HTTP requests to a test server, and
 * then checks both the replies and what the store, the outbox and the picture store hold. The
 * fixture signs up one player, Me, and its helpers post as a chosen client address, make an e-mail
 * account or take a code from a mail. Tests that depend on time move the test clock by hand. A
 * change of Settings is followed by Restart before the next request. Several tests spend an
 * allowance or use up a code on purpose, so the order of their requests is part of what they
 * check.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "base/Utf8.h"
#include "protocol/Accounts.h"
#include "records/PlayerMiniProfile.h"
#include "server/ServerTest.h"
#include "server/accounts/Bans.h"
#include "server/operator/Operator.h"
#include "server/operator/Reports.h"
#include "server/players/LivePlayers.h"
#include "server/players/Player.h"
#include "server/storage/Pictures.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Accounts : public ServerTest {
protected:
    // Me has an initializer of its own and so is signed up before this body runs, on the server as
    // the base class started it; the account then has to live through the Restart.
    Accounts() {
        // Behind a proxy on loopback, so that a test can speak from several addresses.
        Settings.TrustedProxy = "127.0.0.1";
        Restart();
    }

    // The address is written here with a capital A, while CreateAnn stores it in lower case. A
    // sign-in that succeeds thus shows as well that the case of an address does not matter.
    Reply WithEmail(const std::string& action, const std::string& password,
                    const std::string& client = "192.0.2.1") {
        return PostFrom(client, "/auth/" + action,
                        {{"provider", "password"}, {"email", "Ann@example.org"}, {"secret", password}});
    }
    Reply PostFrom(const std::string& client, const std::string& path, const protocol::FormFields& fields) {
        return Send("POST", path, protocol::EncodeForm(fields), "X-Forwarded-For: " + client);
    }
    // Makes the account straight in the store rather than by /auth/register. Ann can therefore
    // sign in at once, with no code to confirm, and no client has spent an attempt on her.
    std::string CreateAnn(const std::string& password) {
        std::string userId;
        Store.Transact(
            [&] { userId = server::Operator::CreateEmailAccount(Store, "ann@example.org", password); });
        return userId;
    }
    /// Takes the one mail in the outbox whose subject has the words, and gives its code.
    std::string CodeMailed(const std::string& subject) {
        // All matches are gathered before one is chosen, so that a mail too many is noticed as
        // well as a missing one.
        std::vector<std::filesystem::path> found;
        for (const auto& file : std::filesystem::directory_iterator(Folder.Path() / "outbox")) {
            if (base::ReadFile(file.path())->find(subject) != std::string::npos) found.push_back(file.path());
        }
        // A wrong number of mails comes back as text in place of the code. The request that uses
        // it is then refused, and a check that prints the value shows the count, as in: mails
        // about "Reset your": 0.
        if (found.size() != 1) return "mails about \"" + subject + "\": " + std::to_string(found.size());
        // The code stands alone on the sixth line of the file, headers included. A change to the
        // layout of the mails has to keep it there or change this index; at() throws if the file
        // is shorter.
        const std::string code = base::Split(*base::ReadFile(found[0]), '\n').at(5);
        // Removing the mail lets a later call with the same subject find just the newer one. The
        // linking test asks for "Confirm your address" three times and depends on this.
        std::filesystem::remove(found[0]);
        return code;
    }
    // The viewer matters, since IsLiked and Blocked on the card depend on who looks. An error
    // reply is no card, and value() then fails the test instead of giving an empty one.
    Pelvar::PlayerMiniProfile View(const TestPlayer& viewer, const std::string& id) {
        return base::FromJson<Pelvar::PlayerMiniProfile>(
                   Call(viewer, "GetPlayerMiniProfile", {{"otherId", id}}).Body)
            .value();
    }

    TestPlayer Me = NewPlayer("Myself");
};

TEST_F(Accounts, OnlyALiveTokenCallsAFunction) {
    // Neither the player's id nor the long-lived device key passes for a token: the key is good
    // for getting a new token at /auth/refresh, not for calling functions.
    for (const std::string& token : {std::string(), std::string("invented"), Me.Id, Me.Key})
        EXPECT_EQ(Enter({.Token = token}), 401);
    // PassHours leaves Me with a token that works after the hour. The copy keeps the old one, so
    // that the two can be told apart: 401 for the old, 200 for the new.
    const TestPlayer before = Me;
    PassHours(1, Me);
    EXPECT_EQ(Enter(before), 401);
    EXPECT_EQ(Enter(Me), 200);

    // Signing out by the key ends the token in use at once, without waiting for it to run out, and
    // the key can no longer fetch another.
    Post("/auth/signout", {{"key", Me.Key}});
    EXPECT_EQ(Enter(Me), 401);
    EXPECT_EQ(Post("/auth/refresh", {{"key", Me.Key}}).Status, 401);
}

TEST_F(Accounts, NoSecretIsStoredInTheClear) {
    // The registration is left unconfirmed, so the password looked for below is one that still
    // waits for its code, which must not be readable either.
    ASSERT_EQ(WithEmail("register", "correct horse").Status, 200);
    std::string stored;
    // SQLite may still hold the latest writes in the write-ahead log, so reading the main file
    // alone could miss a secret. With another database the files may be absent, and then they
    // count as empty.
    for (const char* file : {"pelvar.db", "pelvar.db-wal"})
        stored += base::ReadFile(Folder.Path() / file).value_or("");
    if (TestDatabase::IsPostgres()) {
        std::vector<std::string> tables;
        for (auto row =
                 Store.Sql.Query("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()");
             row.Step();)
            tables.push_back(row.Text(0));
        // Turns whole rows into text, whatever their columns are, so that a table added later is
        // searched too. string_agg gives null for a table without rows, hence the empty default.
        for (const std::string& table : tables) {
            stored += Store.Sql
                          .QueryText("SELECT string_agg(CAST(t AS TEXT), ' ') FROM " +
                                     Store.Sql.Quote(table) + " t")
                          .value_or("");
        }
    }
    // Proves that the search reads real data. If nothing had been read, the checks for the secrets
    // would pass without meaning anything.
    ASSERT_NE(stored.find("ann@example.org"), stored.npos);
    for (const std::string& secret : {Me.Key, Me.Token, std::string("correct horse")})
        EXPECT_EQ(stored.find(secret), stored.npos);
}

TEST_F(Accounts, WrongPasswordsSlowTheClientNotTheAccount) {
    CreateAnn("first password");
    // Kept from before the password is reset, to show at the end that the reset also shuts out
    // devices that were signed in earlier.
    const auto key = WithEmail("signin", "first password").Json().Get<std::string>("DeviceKey");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WithEmail("signin", "guess", "203.0.113.9").Status, 403);
    // Five wrong guesses use up the client's allowance, so the sixth attempt gets 429 although its
    // password is right. The answer thus does not tell a guesser that the password was found.
    EXPECT_EQ(WithEmail("signin", "first password", "203.0.113.9").Status, 429);
    // The owner, elsewhere, is not kept out; nor is a host of the guesser's network, after a while.
    EXPECT_EQ(WithEmail("signin", "first password").Status, 200);
    // Three minutes give back one attempt. The right password takes it and returns it, the next
    // guess takes it for good with 403, and the guess after that finds none left and gets 429.
    Time += 3 * 60'000;
    EXPECT_EQ(WithEmail("signin", "first password", "203.0.113.9").Status, 200);
    // A success gives back only its own attempt, so that signing in to an account of one's own between
    // guesses does not buy more of them.
    EXPECT_EQ(WithEmail("signin", "guess", "203.0.113.9").Status, 403);
    EXPECT_EQ(WithEmail("signin", "guess", "203.0.113.9").Status, 429);

    Post("/auth/forgot", {{"email", "ann@example.org"}});
    const protocol::FormFields reset{{"code", CodeMailed("Reset your")}, {"secret", "second password"}};
    EXPECT_EQ(Post("/auth/reset", reset).Status, 200);
    // The same form again: a reset code works once, and its second use is answered like an unknown
    // code.
    EXPECT_EQ(Post("/auth/reset", reset).Status, 401);
    EXPECT_EQ(Post("/auth/refresh", {{"key", key}}).Status, 401);
    EXPECT_EQ(WithEmail("signin", "first password").Status, 403);
    EXPECT_EQ(WithEmail("signin", "second password").Status, 200);
}

TEST_F(Accounts, RegisteringTellsNothingButTheMailDoes) {
    const std::string ann = CreateAnn("first password");
    const auto taken = WithEmail("register", "another one");
    const auto free =
        PostFrom("192.0.2.1", "/auth/register", {{"email", "Bea@example.org"}, {"secret", "bea's own"}});
    // Status and body are compared together, so that neither gives away that one address has an
    // account and the other has none.
    EXPECT_EQ(std::tie(taken.Status, taken.Body), std::tie(free.Status, free.Body));
    EXPECT_EQ(taken.Status, 200);

    // Ann hears of it, and may set a new password; nothing else changes.
    const std::string reset = CodeMailed("Somebody asked");
    // The password sent with the second registration must not have replaced Ann's, nor have been
    // added to hers.
    EXPECT_EQ(WithEmail("signin", "another one").Status, 403);
    EXPECT_EQ(Post("/auth/reset", {{"code", reset}, {"secret", "second password"}}).Status, 200);
    // The reset changes the password of the account that was there; the same user id shows that no
    // new account took its place.
    EXPECT_EQ(WithEmail("signin", "second password").Json().Get<protocol::User>("Account").UserId, ann);

    // Bea's account takes her password only once she has shown that the address is hers.
    const auto beaSignsIn = [&] {
        return Post("/auth/signin",
                    {{"provider", "password"}, {"email", "bea@example.org"}, {"secret", "bea's own"}})
            .Status;
    };
    EXPECT_EQ(beaSignsIn(), 403);
    const std::string confirmation = CodeMailed("Confirm your");
    EXPECT_EQ(Post("/auth/confirm", {{"code", confirmation}}).Status, 200);
    EXPECT_EQ(Post("/auth/confirm", {{"code", confirmation}}).Status, 401);
    EXPECT_EQ(beaSignsIn(), 200);
}

// Linking an address asks its owner, as registering does: until the code mailed there comes back, the
// guest's password opens nothing, and the answer does not tell whether the address has an account.
TEST_F(Accounts, LinkingAnAddressWaitsForTheCodeMailedThere) {
    const auto link = [&](const TestPlayer& guest, const std::string& email) {
        return PostFrom(
            "192.0.2.1", "/auth/link",
            {{"key", guest.Key}, {"provider", "password"}, {"email", email}, {"secret", "guest's"}});
    };
    const auto signIn = [&](const std::string& email) {
        return Post("/auth/signin", {{"provider", "password"}, {"email", email}, {"secret", "guest's"}});
    };
    // Counts the identities in the account that the reply describes. A guest has none, so 0 means
    // that the link still waits and 1 that it was confirmed.
    const auto linked = [](const Reply& reply) {
        return reply.Json().Get<protocol::User>("Account").Identities.size();
    };
    CreateAnn("ann's own");
    const auto taken = link(Me, "ann@example.org");
    const auto free = link(Me, "bea@example.org");
    EXPECT_EQ(std::pair(taken.Status, linked(taken)), std::pair(200, std::size_t{0}));
    EXPECT_EQ(std::pair(free.Status, linked(free)), std::pair(200, std::size_t{0}));
    // This mail carries no code: its sixth line is the advice to Ann, which CodeMailed returns
    // just the same.
    EXPECT_THAT(CodeMailed("Somebody asked to link"), HasSubstr("sign in with the address"));
    EXPECT_EQ(signIn("ann@example.org").Status, 403);
    EXPECT_EQ(signIn("bea@example.org").Status, 403);

    const std::string code = CodeMailed("Confirm your address");
    EXPECT_EQ(Post("/auth/confirm", {{"code", code}}).Status, 200);
    EXPECT_EQ(signIn("bea@example.org").Json().Get<protocol::User>("Account").UserId, Me.Id);
    EXPECT_EQ(linked(Post("/auth/refresh", {{"key", Me.Key}})), 1u);
    // Once confirmed, the address is the guest's own, and asking to link it again is answered with
    // 409 rather than with another mail to wait for.
    EXPECT_EQ(link(Me, "bea@example.org").Status, 409);

    // A code is for the address that it was mailed to: one asked for later does not take it over.
    const TestPlayer cara = NewPlayer("Cara");
    link(cara, "cara@example.org");
    // The code has to be taken before the second link is asked for, as both mails have the same
    // subject.
    const std::string first = CodeMailed("Confirm your address");
    link(cara, "dan@example.org");
    EXPECT_EQ(Post("/auth/confirm", {{"code", first}}).Status, 401);
    EXPECT_EQ(signIn("dan@example.org").Status, 403);
    EXPECT_EQ(Post("/auth/confirm", {{"code", CodeMailed("Confirm your address")}}).Status, 200);
    EXPECT_EQ(signIn("dan@example.org").Json().Get<protocol::User>("Account").UserId, cara.Id);
    EXPECT_EQ(signIn("cara@example.org").Status, 403);
}

// There are two allowances for each client: 20 new accounts, which guests and registrations share,
// and 10 reports, which the contact form and SendLogs share. Using up one leaves the other as it
// was, as the ten reports after the twenty guests show.
TEST_F(Accounts, NewAccountsAndReportsAreBoundedForEachClient) {
    const auto guestFrom = [&](const std::string& hops) { return PostFrom(hops, "/auth/guest", {}).Status; };
    const auto reportFrom = [&](const std::string& hops) {
        return PostFrom(hops, "/macros/s/contact/exec", {{"p0", std::string(1000, 'x')}}).Status;
    };
    for (int i = 0; i < 20; ++i) ASSERT_EQ(guestFrom("192.0.2.1"), 200) << i;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(reportFrom("192.0.2.1"), 200) << i;
    // Only the hop that the proxy added counts; a host's neighbours on its IPv6 network are the same client.
    EXPECT_EQ(guestFrom("192.0.2.1"), 429);
    EXPECT_EQ(guestFrom("198.51.100.7, 192.0.2.1"), 429);
    EXPECT_EQ(WithEmail("register", "a password").Status, 429);
    EXPECT_EQ(reportFrom("192.0.2.1"), 429);
    EXPECT_EQ(PostFrom("192.0.2.1", "/functions/SendLogs/", {{"log", "a line"}}).Status, 429);
    EXPECT_THAT(PostFrom("192.0.2.1", "/auth/guest", {}).Body, HasSubstr("Too many"));
    EXPECT_EQ(guestFrom("192.0.2.1, 198.51.100.7"), 200);
    EXPECT_EQ(reportFrom("198.51.100.7"), 200);
    EXPECT_EQ(PostFrom("198.51.100.7", "/functions/SendLogs/", {{"log", "a line"}}).Status, 200);
    // The twenty addresses differ only in their last group and share one allowance, so ::ffff on
    // that network is refused, while 2001:db8:0:2::1, with another fourth group, starts afresh.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(guestFrom("2001:db8:0:1::" + std::to_string(i + 1)), 200) << i;
    EXPECT_EQ(guestFrom("2001:db8:0:1::ffff"), 429);
    EXPECT_EQ(guestFrom("2001:db8:0:2::1"), 200);

    // One new account is given back after three minutes, not the whole twenty: the first guest
    // passes and the second is refused.
    Time += 3 * 60'000;
    EXPECT_EQ(guestFrom("192.0.2.1"), 200);
    EXPECT_EQ(guestFrom("192.0.2.1"), 429);
    EXPECT_EQ(reportFrom("192.0.2.1"), 200);

    // A header from anyone but the proxy is not believed.
    Settings.TrustedProxy = "192.0.2.200";
    Restart();
    // The requests still come from loopback, which is no longer the proxy, so the twenty different
    // headers are ignored and one client spends its whole allowance. The next address in a header
    // therefore gets 429.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(guestFrom("192.0.2." + std::to_string(i)), 200) << i;
    EXPECT_EQ(guestFrom("192.0.2.99"), 429);
}

// Anyone may post to the contact form, and only so many posts are kept; a player's report of another is kept
// apart from them, so that no flood of posts from many addresses washes it away.
TEST_F(Accounts, ContactPostsAreLimitedForEachAccountAndNeverPushOutAReport) {
    const TestPlayer flooder = NewPlayer("Flooder");
    // The report is made first and so is the oldest entry, the one to go first if reports and
    // posts were kept in one list.
    ASSERT_EQ(
        Call(Me, "ReportAndBlock", {{"otherPlayerId", flooder.Id}, {"reason", "3"}, {"Token", Me.Token}})
            .Status,
        200);
    // What is passed as more is put right after the address, so text that begins with a line break
    // adds another header to the request.
    const auto post = [&](const std::string& client, const std::string& more = {},
                          const std::string& form = "contact") {
        return Send("POST", "/macros/s/" + form + "/exec", protocol::EncodeForm({{"p0", "Contact Us"}}),
                    "X-Forwarded-For: " + client + more)
            .Status;
    };
    // An account that signs its posts has its share wherever it posts from.
    const std::string signedBy = "\nAuthorization: Bearer " + flooder.Token;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(post("198.51.100." + std::to_string(i), signedBy), 200) << i;
    // The account has spent its ten posts from ten addresses, so a new address does not help it.
    // The same address without the token passes, as it is then counted by itself.
    EXPECT_EQ(post("198.51.100.50", signedBy), 429);
    EXPECT_EQ(post("198.51.100.50"), 200);
    // The public form cannot file a post under the name of the players' own report, or it could
    // pass for one.
    EXPECT_EQ(post("198.51.100.51", "", "ReportAndBlock"), 404);

    // 101 addresses with 10 posts each make 1010, and 11 were accepted before. Of these 1021 the
    // newest 1000 stay, and with the one report that makes the 1001 expected below.
    for (int address = 0; address < 101; ++address) {
        for (int i = 0; i < 10; ++i) ASSERT_EQ(post("203.0.113." + std::to_string(address)), 200);
    }
    const auto reports = server::Reports(Store).Latest(5000);
    EXPECT_EQ(reports.size(), 1001u);
    EXPECT_THAT(reports, Contains(AllOf(HasSubstr(R"("Form":"ReportAndBlock")"), HasSubstr(flooder.Id))));
}

TEST_F(Accounts, ATestProviderTokenNeedsTheSandboxAndCannotTakeAnEmailAccount) {
    const auto userOf = [](const Reply& reply) { return reply.Json().Get<protocol::User>("Account").UserId; };
    const std::string ann = CreateAnn("a password");
    // The form names the provider "other", but the token inside claims the identity "password"
    // with Ann's address. If the claim were believed, anyone who knows her address would get her
    // account.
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
    // The end is compared exactly, which works because the test clock stands still between adding
    // the ban and asking about it.
    EXPECT_THAT(check(), testing::FieldsAre(true, Store.Now().AddDays(2), false, "Cheating"));
    EXPECT_EQ(Enter(Me), 403);
    // 48 hours are just the two days of the ban, so it no longer holds at the very moment of its
    // end.
    PassHours(48, Me);
    EXPECT_FALSE(check().IsAnyActive);
    EXPECT_EQ(Enter(Me), 200);
}

TEST_F(Accounts, NamesFollowTheRuleAndAreLimitedOnceTheAccountIsFinished) {
    const auto rename = [&](const std::string& name) {
        return Call(Me, "ChangePlayerName", {{"newName", name}}).Status;
    };
    // " ab " has four characters with its spaces but is refused, while "One" passes with three, so
    // the outer spaces do not count. Spaces between the letters do not hide a word either.
    for (const char* name : {" ab ", "Admin", "two\nlines", "s h i t"}) EXPECT_EQ(rename(name), 400) << name;
    for (const char* name : {"One", "Two", "Three"}) EXPECT_EQ(rename(name), 200);
    // Until this mark is written, changes of name cost nothing: the three above leave the
    // allowance whole for the calls that follow.
    Store.Transact(
        [&] { Store.Tree.Write(server::PlayerPaths(Me.Id).Stats / "FinishedCreatingAccount", true); });
    // The braces make the calls run from left to right, so the 222 surely belongs to the last one.
    EXPECT_THAT((std::array{rename("Four"), rename("Four"), rename(" خمسة "), rename("Six")}),
                ElementsAre(200, 200, 200, 222));
    // The name is also kept under the player's public id and has to follow each change. It is
    // stored without its outer spaces, and the refused "Six" has not reached it.
    EXPECT_EQ(Store.Tree.Read<std::string>("UniqueIds/" + View(Me, Me.Id).PlayerId + "/DisplayName"), "خمسة");
}

// A reserved name in another width, script or case, or with an invisible character in it, is still reserved,
// and a name that draws as nothing is no name: both for the account's name and the player's.
TEST_F(Accounts, ANameThatLooksReservedOrDrawsAsNothingIsRefused) {
    const auto renameAccount = [&](const std::string& name) {
        return Post("/auth/rename", {{"key", Me.Key}, {"name", name}});
    };
    // In turn: a zero-width space at the end, full-width letters, a Cyrillic letter that looks
    // like e, a right-to-left mark, and then three names made only of characters that show
    // nothing.
    for (const std::string name :
         {"pelvar\u200b", "\uff50\uff45\uff4c\uff56\uff41\uff52", "p\u0435lvar", "Admin\u200f",
          "\u200b\u200b\u200b", "\u3164\u3164\u3164", "\u202e\u2066"}) {
        EXPECT_EQ(renameAccount(name).Status, 400) << name;
        EXPECT_EQ(Call(Me, "ChangePlayerName", {{"newName", name}}).Status, 400) << name;
    }
    // What no screen draws goes, as in chat; the joiners that Hindi and Arabic spell with stay.
    const auto named = [&](const std::string& name) {
        return renameAccount(name).Json().Get<protocol::User>("Account").DisplayName;
    };
    EXPECT_EQ(named("Mira\u202e\x1b"), "Mira");
    // Holds a zero-width joiner and two non-joiners. They are as invisible as the characters
    // refused above but change how the letters around them are drawn, so taking them out would
    // alter the word.
    const std::string joined = "\u0915\u094d\u200d\u0937\u200c\u0645\u200c\u064a";
    EXPECT_EQ(named(joined), joined);
    EXPECT_EQ(Call(Me, "ChangePlayerName", {{"newName", joined}}).Status, 200);
    EXPECT_EQ(View(Me, Me.Id).DisplayName, joined);
}

TEST_F(Accounts, AFreeFieldStoredWithWhatNoScreenDrawsIsShownWithoutIt) {
    const server::PlayerPaths mine(Me.Id);
    // Written straight into the tree, past the checks that a player's own write meets, so that
    // only the reading side can clean the text.
    Store.Transact([&] {
        Store.Tree.Write(mine.MiniProfile / "InstagramID", "mira\u202e.22");
        Store.Tree.Write(mine.MiniProfile / "StrikerId", "Striker_Default_0\x1b");
    });
    const auto card = View(NewPlayer("Other"), Me.Id);
    EXPECT_EQ(card.InstagramID, "mira.22");
    EXPECT_EQ(card.StrikerId, "Striker_Default_0");
}

TEST_F(Accounts, LikesCountOnceAndMessagesNeedVipAndNoBlock) {
    const TestPlayer other = NewPlayer();
    const server::PlayerPaths theirs(other.Id);
    Store.Transact([&] {
        // The stored figure of 99 must not show: the card counts the likes that are recorded, so
        // the image comes out with 1.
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
    // The name beside the like is the caller's real one; the displayName sent with the request is
    // ignored.
    EXPECT_EQ(Store.Tree.Read<std::string>(theirs.AlbumLikes("17") / Me.Id), "Myself");

    const auto send = [&] {
        return Call(Me, "SendDM", {{"otherPlayerId", other.Id}, {"message", "hi"}}).Status;
    };
    EXPECT_EQ(send(), 217);
    Call(Me, "SetReferral_VIP", {{"referreeUserId", other.Id}});
    EXPECT_THAT((std::array{send(), send()}), ElementsAre(201, 201));
    // The block stands on the receiver's list and names the sender, who is still VIP, so this 217
    // is due to the block alone.
    Store.Transact([&] { Store.Tree.Write(theirs.BlockList() / Me.Id, "Myself"); });
    EXPECT_EQ(send(), 217);
    // Two sent in a row are both kept, each under its own key, and the two refused ones have left
    // nothing.
    EXPECT_EQ(Store.Tree.Keys(theirs.Messages() / Me.Id).size(), 2u);
    EXPECT_TRUE(View(Me, other.Id).Blocked);
}

TEST_F(Accounts, TheSeedLeavesMessagesBetweenItsPlayersAsTheGameReadsThem) {
    int messages = 0;
    for (const std::string& receiver : Store.Tree.Keys("Users-V2")) {
        const server::Path inbox = server::PlayerPaths(receiver).Messages();
        for (const std::string& sender : Store.Tree.Keys(inbox)) {
            EXPECT_TRUE(server::Player::Exists(Store, sender)) << sender;
            // An inbox is laid out as sender, then time of sending, then text. The key is that
            // time as a number and must lie in the past; stoll throws on a key that is none.
            for (const std::string& sent : Store.Tree.Keys(inbox / sender)) {
                EXPECT_LT(std::stoll(sent), Store.Now().value);
                EXPECT_FALSE(Store.Tree.Read<std::string>(inbox / sender / sent).empty());
                ++messages;
            }
        }
    }
    // The loops would pass over empty inboxes without checking anything, so a minimum is asked
    // for.
    EXPECT_GE(messages, 5);
}

TEST_F(Accounts, ADeletedPlayerLeavesNothingBehind) {
    // Spreads the player's id as widely as the test can before the deletion: online status, the
    // list of live players, a match, a win and two pictures.
    Store.Transact([&] {
        Store.Tree.Write(server::PlayerPaths(Me.Id).OnlineStatus() / "IsOnline", true);
        server::LivePlayers::Refresh(Store, server::Player(Store, Me.Id));
    });
    PlayMatch(Me);
    Win(Me);
    for (const std::string& path : {"Thumbs/" + Me.Id + ".jpg", "Albums/" + Me.Id + "/17.jpg"}) {
        ASSERT_EQ(Send("PUT", "/files/" + path, base::Picture(8, 8).EncodeJpeg(),
                       "Authorization: Bearer " + Me.Token)
                      .Status,
                  200);
    }
    // The check at the end would also pass on an empty picture store, so the pictures have to be
    // seen here first.
    ASSERT_THAT(server::Pictures::Of(Store)->Paths(), Contains(HasSubstr(Me.Id)));
    EXPECT_EQ(Call(Me, "DeleteProfile", {}, "a-key").Status, 200);

    EXPECT_EQ(Enter(Me), 401);
    const TestPlayer other = NewPlayer();
    EXPECT_EQ(Call(other, "GetUserInfo", {{"otherPlayerId", Me.Id}}).Status, 404);
    // A bot is still found, so the 404 above comes from the deletion and not from the function
    // failing for everybody.
    EXPECT_EQ(Call(other, "GetUserInfo", {{"otherPlayerId", "bot020"}}).Status, 200);
    // Looks for the id in the path, the key and the value of each node. In SQL, joining text with
    // null gives null, so without coalesce a node that has the id in its key but no value would go
    // uncounted.
    EXPECT_EQ(
        Store.Sql.QueryInteger(
            "SELECT count(*) FROM nodes WHERE parent || key || coalesce(value, '') LIKE '%' || :id || '%'",
            {{":id", Me.Id}}),
        0);
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folder.Path()))
        EXPECT_THAT(file.path().string(), Not(HasSubstr(Me.Id)));
    EXPECT_THAT(server::Pictures::Of(Store)->Paths(), Each(Not(HasSubstr(Me.Id))));
}

}  // namespace
