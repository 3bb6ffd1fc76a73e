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
    sql->ExecuteScript("PRAGMA synchronous = OFF");
    sql->TakeTurns();
    return sql;
}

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
    base::Sqlite(file).ExecuteScript("PRAGMA journal_mode = WAL; CREATE TABLE writes (writer INTEGER)");

    constexpr int Writers = 3;
    constexpr int Writes = 300;
    std::atomic<int> done = 0;
    std::vector<std::jthread> writers;
    std::vector<std::string> errors(Writers);
    for (int writer = 0; writer < Writers; ++writer) {
        writers.emplace_back([&, writer] {
            const auto sql = Open(file);
            try {
                for (int i = 0; i < Writes; ++i) Write(*sql, writer);
            } catch (const std::exception& error) {
                errors[writer] = error.what();
            }
            ++done;
        });
    }
    // Another thread's connection that writes without a pause for as long as they do.
    const auto hog = Open(file);
    int hogged = 0;
    for (; done < Writers; ++hogged) Write(*hog, -1);
    writers.clear();

    for (int writer = 0; writer < Writers; ++writer) EXPECT_EQ(errors[writer], "") << "writer " << writer;
    EXPECT_EQ(base::Sqlite(file).QueryInteger("SELECT count(*) FROM writes WHERE writer >= 0"),
              Writers * Writes);
    EXPECT_GT(hogged, 0);
}

}  // namespace
