/*
 * Builds a small world in a SQLite data folder, copies it to a PostgreSQL database and compares
 * the two ends. `Sqlite` names the source and `Target` the destination. Each test calls
 * `MakeWorld` first, whose store is closed again on return, then runs the move and opens the
 * destination as an ordinary store. Row counts, tree nodes, pictures and the operator's audit
 * serve as the measures of a whole copy.
 */
#include <gmock/gmock.h>

#include "base/TemporaryFolder.h"
#include "server/operator/Move.h"
#include "server/operator/Operator.h"
#include "server/operator/Seed.h"
#include "server/players/Player.h"
#include "server/players/Profiles.h"
#include "server/storage/FolderPictures.h"
#include "server/storage/Pictures.h"
#include "support/TestDatabase.h"

namespace {

using testing::IsEmpty;

class Move : public testing::Test {
protected:
    void SetUp() override {
        // A skip in `SetUp` also keeps the test's body from running, so no test here needs a check
        // of its own.
        if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "It needs a PostgreSQL cluster to move to.";
    }

    /// A seeded world with two players who have paid and been paid, a coupon and a node with a priority.
    void MakeWorld() {
        server::Store store(Sqlite);
        server::SeedIfNew(store);
        store.Transact([&] {
            for (const char* email : {"ann@example.org", "bob@example.org"}) {
                const std::string id = server::Operator::CreateEmailAccount(store, email, "correct horse");
                server::Profiles::Create(store, id, {.ProfileStats = {.Coins = 500}});
                server::Player player(store, id);
                // The balance ends at 500 - 120 = 380. The 400 does not enter into it, as the 385
                // expected after a later award of 5 shows.
                player.Spend(120, "test", 400);
                player.Save();
                Players.push_back(id);
            }
            server::Operator::AddCoupon(store, "Spring", {});
            // The priorities run against both the names and the order of writing, so only a copy
            // that keeps them lists "b" before "a".
            store.Tree.Write("Ordered/a", 1, 2.5);
            store.Tree.Write("Ordered/b", 2, 0.125);
        });
    }

    // A table's name cannot be bound as a parameter, so it is quoted into the statement.
    std::int64_t Rows(server::Store& store, const std::string& table) {
        return store.Sql.QueryInteger("SELECT count(*) FROM " + store.Sql.Quote(table)).value_or(-1);
    }

    // `Folder` is declared before `Sqlite`, whose initializer asks for its path.
    base::TemporaryFolder Folder;
    TestDatabase Target;
    server::Settings Sqlite{.DataFolder = Folder.Path()};
    std::vector<std::string> Players;
};

TEST_F(Move, AWorldMovesWholeAndGoesOnThere) {
    MakeWorld();
    server::Operator::MoveToDatabase(Sqlite, Target.Address());

    server::Store original(Sqlite);
    server::Store moved({.DataFolder = Folder.Path(), .Database = Target.Address()});
    std::vector<std::string> tables;
    // SQLite's own tables (the numbering of the change log) stay behind.
    for (auto row =
             original.Sql.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                "'sqlite\\_%' ESCAPE '\\'");
         row.Step();)
        tables.push_back(row.Text(0));
    // The names come from the source, so a table that the move forgot shows up as a difference.
    for (const std::string& table : tables) EXPECT_EQ(Rows(moved, table), Rows(original, table)) << table;
    for (const char* path : {"GameData", "Users-V2", "Ordered"})
        EXPECT_EQ(moved.Tree.Get(path).Dump(), original.Tree.Get(path).Dump()) << path;
    EXPECT_EQ(moved.Tree.Keys("Ordered"), std::vector<std::string>({"b", "a"}));

    const auto audit = server::Operator::Audit(moved);
    EXPECT_THAT(audit.Differences, IsEmpty());
    EXPECT_EQ(audit.Players, server::Operator::Audit(original).Players);

    // What numbers its rows goes on after the copied ones, and a coupon's code still matches in any case.
    moved.Transact([&] {
        server::Player player(moved, Players[0]);
        player.Award(5, "test");
        player.Save();
    });
    // 500 at creation, less 120 spent before the move, plus 5 awarded after it.
    EXPECT_EQ(server::Player(moved, Players[0]).Stats.Coins, 385);
    EXPECT_TRUE(moved.Sql.QueryText("SELECT coupon FROM coupons WHERE code = 'SPRING'"));
    EXPECT_THAT(server::Operator::Audit(moved).Differences, IsEmpty());
}

TEST_F(Move, ItsPicturesMoveWholeAndStayInTheFolder) {
    MakeWorld();
    server::FolderPictures folder(Folder.Path() / "files");
    // One that is not of the seed, larger than a statement's usual text, and every byte value.
    std::string bytes(300'000, '\0');
    // 7 and 256 have no common factor, so each run of 256 bytes takes every value once: 0, 7, 14
    // and so on, with 3 at index 37.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 256);
    folder.Write("Albums/bot001/thumbs/odd.jpg", bytes);
    const std::vector<std::string> paths = folder.Paths();
    // Without the seed's pictures the comparisons below would cover little more than the odd one.
    ASSERT_GT(paths.size(), 10u);
    server::Operator::MoveToDatabase(Sqlite, Target.Address());

    server::Store moved({.DataFolder = Folder.Path(), .Database = Target.Address()});
    const auto table = server::Pictures::Of(moved);
    ASSERT_EQ(table->Paths(), paths);
    for (const std::string& path : paths) EXPECT_EQ(table->Read(path), folder.Read(path)) << path;
    EXPECT_EQ(table->Read("Albums/bot001/thumbs/odd.jpg"), bytes);
    // A new object lists the folder again, after the move.
    EXPECT_EQ(server::FolderPictures(Folder.Path() / "files").Paths(), paths);
}

TEST_F(Move, ADatabaseThatHoldsAWorldIsLeftAlone) {
    MakeWorld();
    server::Operator::MoveToDatabase(Sqlite, Target.Address());
    EXPECT_THROW(server::Operator::MoveToDatabase(Sqlite, Target.Address()), std::runtime_error);
    server::Store moved({.DataFolder = Folder.Path(), .Database = Target.Address()});
    // The counts and the ledgers must still agree after the refused second move.
    EXPECT_EQ(Rows(moved, "accounts"), Rows(moved, "players"));
    EXPECT_THAT(server::Operator::Audit(moved).Differences, IsEmpty());
}

}  // namespace
