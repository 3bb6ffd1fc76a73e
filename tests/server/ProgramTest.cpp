/*
 * Runs the operator's commands as separate processes and checks their exit codes, their output and
 * what a running server then answers. The commands and the server share only the stored data, so
 * each change must reach the server without a restart.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Utf8.h"
#include "server/Program.h"

namespace {

using testing::HasSubstr;

TEST_F(Program, TheAuditNamesABalanceThatDiffersFromItsLedger) {
    const Serving serving(*this);
    const TestPlayer me = NewPlayer();
    EXPECT_THAT(Run("audit"), testing::FieldsAre(0, HasSubstr("agree")));

    // A ledger entry of 5 without the coins to match it, so the sums differ for this player alone.
    Store.Sql.Execute("INSERT INTO ledger VALUES (1000000, :user, 0, 5, 'stray')", {{":user", me.Id}});
    EXPECT_THAT(Run("audit"), testing::FieldsAre(1, HasSubstr(me.Id)));
    Store.Sql.Execute("DELETE FROM ledger WHERE reason = 'stray'");
}

TEST_F(Program, OperatorCommandsReachTheRunningServer) {
    const Serving serving(*this);
    const TestPlayer me = NewPlayer();

    // An amount of 0 is refused and must leave nothing behind, as the next line adds the same
    // code.
    EXPECT_EQ(Run("add-coupon SPRING Coins=0").Status, 1);
    EXPECT_EQ(Run("add-coupon SPRING Coins=250 VIP=2 Puck_Classic_1=-1").Status, 0);
    // The code was added in capitals and is claimed in small letters.
    EXPECT_EQ(Call(me, "ClaimCoupon", {{"couponId", "spring"}}).Status, 200);

    EXPECT_EQ(Run("ban " + me.Id + " --days 1 --reason Spam").Status, 0);
    EXPECT_EQ(Enter(me), 403);
    EXPECT_EQ(Run("unban " + me.Id).Status, 0);
    EXPECT_EQ(Enter(me), 200);

    // The password goes in through standard input, not among the arguments.
    EXPECT_EQ(Run("create-account ann@example.org", "a password").Status, 0);
    EXPECT_EQ(Post("/auth/signin",
                   {{"provider", "password"}, {"email", "ann@example.org"}, {"secret", "a password"}})
                  .Status,
              200);

    const std::string file = Folder.Path() / "edited.json";
    // A round trip: the exported configuration is changed in one word, imported, and read back
    // from the server.
    ASSERT_TRUE(
        base::WriteFileAtomically(file, base::ReplaceAll(Run("export-config").Body, "Short", "Long")));
    EXPECT_EQ(Run("import-config '" + file + "'").Status, 0);
    EXPECT_EQ(Send("GET", "/config").Json().Get<std::string>("Tutorial_Type"), R"({"Type":"Long"})");
}

TEST_F(Program, WithoutADataFolderItUsesTheUsersOwnAndNeverTheFolderThatItRunsIn) {
    const std::filesystem::path here = Folder.Path() / "here";
    const std::filesystem::path home = Folder.Path() / "home";
    std::filesystem::create_directories(here);
    const auto leftHere = [&] { return !std::filesystem::is_empty(here); };

    // `home` does not exist yet, so the command has to make the whole path down to its folder.
    EXPECT_THAT(RunWithoutDataFolder(here, "-u XDG_DATA_HOME HOME='" + home.string() + "'", "audit"),
                testing::FieldsAre(0, HasSubstr("agree")));
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/pelvar-server"));
    EXPECT_THAT(RunWithoutDataFolder(here, "XDG_DATA_HOME='" + home.string() + "'", "audit"),
                testing::FieldsAre(0, HasSubstr("agree")));
    EXPECT_TRUE(std::filesystem::is_directory(home / "pelvar-server"));
    EXPECT_FALSE(leftHere());

    // Where the data went by default before: its world is not passed over for a new one.
    const std::filesystem::path former = here / "pelvar-server-data";
    // An empty file is enough: its presence alone stops the command, which names the option to
    // use.
    ASSERT_TRUE(base::WriteFileAtomically(former / "pelvar.db", ""));
    EXPECT_THAT(RunWithoutDataFolder(here, "XDG_DATA_HOME='" + home.string() + "'", "audit"),
                testing::FieldsAre(1, HasSubstr("--data-dir pelvar-server-data")));
    // Removed so that the last check finds the folder empty again.
    std::filesystem::remove_all(former);

    // A relative XDG_DATA_HOME names no folder, as the XDG rules have it.
    EXPECT_THAT(RunWithoutDataFolder(here, "-u HOME XDG_DATA_HOME=data", "audit"),
                testing::FieldsAre(1, HasSubstr("--data-dir")));
    EXPECT_FALSE(leftHere());
}

}  // namespace
