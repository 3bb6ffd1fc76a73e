/*
 * Checks how StoreThread commits queued work together and in what order it runs work that shares a
 * key. Both parts hold the thread inside a first piece of work until the rest is queued, so that
 * the outcome doesn't hang on timing. A latch then makes the test wait for the answers before it
 * looks at the results.
 */
#include "server/store/StoreThread.h"

#include <gmock/gmock.h>

#include <latch>
#include <mutex>

#include "base/TemporaryFolder.h"
#include "support/TestDatabase.h"

namespace {

using testing::ElementsAre;

class SharedCommit : public testing::Test {
protected:
    void SetUp() override {
        if (TestDatabase::IsPostgres()) GTEST_SKIP() << "On PostgreSQL each transaction commits alone.";
    }

    /// Queues one transaction for each piece of SQL, all at once. Gives for each whether its client would be
    /// told that it is done.
    std::vector<bool> Run(const std::vector<std::string>& scripts) {
        std::vector<bool> done(scripts.size());
        std::latch busy(1), queued(1), answered(std::ssize(scripts));
        // Declared after the latches and so destroyed before them, as the work queued on it refers
        // to them.
        server::StoreThread thread(_store, [](const auto& outcomes) { outcomes(); });
        thread.Run([&] {
            busy.count_down();
            queued.wait();
        });
        // The blocking work must be running before the scripts are queued, or they might not all
        // wait behind it.
        busy.wait();
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            const auto work = [&, i] {
                try {
                    _store.Transact([&] { _store.Sql.ExecuteScript(scripts[i]); });
                    done[i] = true;
                } catch (const std::exception&) {
                }
            };
            thread.Run(work, [&, i](bool stored) {
                // True takes both: the script ran without an error, and the commit that holds it
                // was reported as stored.
                done[i] = done[i] && stored;
                // An open transaction here would mean that the client hears of success before the
                // commit.
                if (done[i]) EXPECT_FALSE(_store.Sql.InTransaction());
                answered.count_down();
            });
        }
        queued.count_down();
        answered.wait();
        return done;
    }

    static std::string Add(const std::string& name) { return "INSERT INTO jobs VALUES ('" + name + "', 0);"; }
    std::string Added() { return _store.Sql.QueryText("SELECT group_concat(name) FROM jobs").value_or(""); }

private:
    base::TemporaryFolder _folder;
    TestDatabase _database;
    server::Store _store{{.DataFolder = _folder.Path(), .Database = _database.Address()}};
};

TEST_F(SharedCommit, ARefusedTransactionIsUndoneAlone) {
    // The second script adds b and then a again. The repeated a fails it, and its b must go too,
    // while a and c stay.
    EXPECT_THAT(Run({Add("a"), Add("b") + Add("a"), Add("c")}), ElementsAre(true, false, true));
    EXPECT_EQ(Added(), "a,c");
}

TEST_F(SharedCommit, WhenItFailsNobodyIsToldDone) {
    // With the foreign keys deferred, the insert for the unknown 'nobody' succeeds and the error
    // comes at the commit, which all three scripts share.
    const std::string failsAtCommit =
        "PRAGMA defer_foreign_keys = ON; INSERT INTO claims VALUES ('nobody', '')";
    EXPECT_THAT(Run({Add("a"), failsAtCommit, Add("c")}), ElementsAre(false, false, false));
    EXPECT_EQ(Added(), "");
}

TEST_F(SharedCommit, AnErrorThatUndoesTheGroupFailsThoseBeforeItAndSparesThoseAfter) {
    // On a conflict OR ROLLBACK ends the whole SQLite transaction, so the first a is lost with it.
    // The later c and d need a new one.
    const std::string undoesAll = "INSERT OR ROLLBACK INTO jobs VALUES ('a', 0)";
    EXPECT_THAT(Run({Add("a"), undoesAll, Add("c"), Add("d")}), ElementsAre(false, false, true, true));
    EXPECT_EQ(Added(), "c,d");
}

/// Work put off after a conflict holds back only the later work of its own key.
TEST(StoreThread, WorkPutOffHoldsBackOnlyItsOwnKey) {
    const base::TemporaryFolder folder;
    const TestDatabase database;
    server::Store store{{.DataFolder = folder.Path(), .Database = database.Address()}};
    std::mutex mutex;
    std::vector<std::string> ran;
    // Five pieces of work report to count, though six runs are noted: a1 runs twice and may answer
    // once.
    std::latch busy(1), queued(1), done(5);
    server::StoreThread thread(store, [](const auto& outcomes) { outcomes(); });
    const auto note = [&](const std::string& what) {
        const std::scoped_lock lock(mutex);
        ran.push_back(what);
    };
    const auto count = [&](bool) { done.count_down(); };
    thread.Run([&] {
        busy.count_down();
        queued.wait();
    });
    busy.wait();
    bool putOff = false;
    thread.Run(
        [&] {
            note("a1");
            // exchange gives false on the first run, which puts the work off, and true on the
            // second, which lets it finish.
            if (!std::exchange(putOff, true))
                thread.Later(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        },
        count, "a");
    thread.Run([&] { note("a2"); }, count, "a");
    thread.Run(
        [&] {
            note("b1");
            // Comes while the first of its key waits.
            thread.Run([&] { note("a3"); }, count, "a");
        },
        count, "b");
    thread.Run([&] { note("c"); }, count);
    queued.count_down();
    done.wait();
    // While a1 waits its 20 ms, b1 and the keyless c go ahead. Then a1 runs again, before a2 and
    // a3 in the order they were queued.
    EXPECT_THAT(ran, ElementsAre("a1", "b1", "c", "a1", "a2", "a3"));
}

}  // namespace
