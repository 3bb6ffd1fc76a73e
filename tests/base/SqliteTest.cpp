/*
 * Checks two things about SQLite connections: that writers on several threads share a file without
 * starving, and that recorded statements can be run again on another database. Both work on files
 * in a temporary folder. In the first, every thread opens a connection of its own and writes one
 * row per transaction; in the second, one thread records, then replays and compares the rows.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"

namespace {

std::unique_ptr<base::Sqlite> Open(const std::filesystem::path& file) {
    auto sql = std::make_unique<base::Sqlite>(file);
    // Spares the wait for the disk at each commit; the files need not outlive the test.
    sql->ExecuteScript("PRAGMA synchronous = OFF");
    sql->TakeTurns();
    return sql;
}

// One transaction per row, so the writers compete for the file anew each time.
void Write(base::Sqlite& sql, int writer) {
    base::SqlTransaction transaction(sql);
    sql.Execute("INSERT INTO writes (writer) VALUES (:writer)", {{":writer", writer}});
    transaction.Commit();
}

/// Without turns, a writer that waited for the file got it only if it looked in the moment between another's
/// commit and its next begin, and after 5 s of missing it was told the database was locked.
TEST(Sqlite, WritersThatNeverPauseTakeTurnsAtTheFile) {
    const base::TemporaryFolder folder;
    const auto file = folder.Path() / "turns.db";
    // WAL mode is stored in the file, so the connections opened later use it too.
    base::Sqlite(file).ExecuteScript("PRAGMA journal_mode = WAL; CREATE TABLE writes (writer INTEGER)");

    constexpr int Writers = 3;
    constexpr int Writes = 300;
    std::atomic<int> done = 0;
    std::vector<std::jthread> writers;
    // Sized beforehand, so that each thread writes only to its own element and needs no lock.
    std::vector<std::string> errors(Writers);
    for (int writer = 0; writer < Writers; ++writer) {
        writers.emplace_back([&, writer] {
            const auto sql = Open(file);
            try {
                for (int i = 0; i < Writes; ++i) Write(*sql, writer);
            } catch (const std::exception& error) {
                // Kept for the main thread, as an exception that left the thread would end the
                // program.
                errors[writer] = error.what();
            }
            // Counted after a failure as well, or the loop below would never end.
            ++done;
        });
    }
    // Another thread's connection that writes without a pause for as long as they do.
    const auto hog = Open(file);
    int hogged = 0;
    // The -1 keeps these rows out of the final count.
    for (; done < Writers; ++hogged) Write(*hog, -1);
    // Destroying a `jthread` joins it, so the errors are complete before they are read.
    writers.clear();

    for (int writer = 0; writer < Writers; ++writer) EXPECT_EQ(errors[writer], "") << "writer " << writer;
    EXPECT_EQ(base::Sqlite(file).QueryInteger("SELECT count(*) FROM writes WHERE writer >= 0"),
              Writers * Writes);
    EXPECT_GT(hogged, 0);
}

}  // namespace

namespace {

/// What one connection ran, values and groups included, does the same when run again on a copy of its start.
TEST(Sqlite, RecordedRunsMakeTheSameRowsAgain) {
    const base::TemporaryFolder folder;
    const auto setUp = [](base::Sqlite& sql) {
        sql.ExecuteScript("CREATE TABLE rows (id INTEGER PRIMARY KEY, name TEXT, score REAL, extra BLOB)");
    };
    base::Sqlite original(folder.Path() / "original.db");
    setUp(original);
    std::vector<base::Sqlite::Run> runs;
    const base::Sqlite::Recorder recorder = [&](base::Sqlite::Run run) { runs.push_back(std::move(run)); };
    // Set after the table was made, so the copy needs its own `setUp`. The recorder is passed by
    // address and must live until recording is turned off.
    base::Sqlite::RecordRuns(&recorder);
    original.Begin();
    original.Execute("INSERT INTO rows (id, name, score, extra) VALUES (:id, :name, :score, :extra)",
                     {{":id", 1}, {":name", "Meera"}, {":score", 2.5}, {":extra", base::SqlValue()}});
    original.Query("INSERT INTO rows (id, name) VALUES (:id, :name)")
        .Bind(":id", 2)
        .Bind(":name", "Badr")
        .Step();
    // The update is rolled back, so the second row's score stays null, in the copy too.
    original.ExecuteScript(
        "SAVEPOINT one; UPDATE rows SET score = 9 WHERE id = 2; ROLLBACK TO one; RELEASE one");
    // The id is taken. The failed run is recorded as well and must fail again, which is the one
    // failure counted below.
    EXPECT_THROW(original.Execute("INSERT INTO rows (id) VALUES (:id)", {{":id", 1}}), base::SqlError);
    original.Commit();
    base::Sqlite::RecordRuns(nullptr);
    // No longer recorded, so the copy keeps the second row while the original loses it.
    original.Execute("DELETE FROM rows WHERE id = 2");

    base::Sqlite again(folder.Path() / "again.db");
    setUp(again);
    int failures = 0;
    for (const auto& run : runs) {
        try {
            again.RunAgain(run);
        } catch (const base::SqlError&) {
            ++failures;
        }
    }
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(again.InTransaction());
    const auto rows = [](base::Sqlite& sql) {
        std::vector<std::string> found;
        for (auto row = sql.Query("SELECT id, name, score, extra IS NULL FROM rows ORDER BY id"); row.Step();)
            found.push_back(row.Text(0) + row.Text(1) + row.Text(2) + row.Text(3));
        return found;
    };
    // Id, name, score and whether `extra` is null are joined: 1, Meera, 2.5 and 1. The second
    // row's null score reads as an empty text.
    EXPECT_EQ(rows(again), (std::vector<std::string>{"1Meera2.51", "2Badr1"}));
    EXPECT_EQ(rows(original), (std::vector<std::string>{"1Meera2.51"}));
}

}  // namespace
