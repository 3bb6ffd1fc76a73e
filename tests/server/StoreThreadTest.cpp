#include "server/store/StoreThread.h"

#include <gmock/gmock.h>

#include <latch>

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
        server::StoreThread thread(_store, [](const auto& outcomes) { outcomes(); });
        thread.Run([&] {
            busy.count_down();
            queued.wait();
        });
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
                done[i] = done[i] && stored;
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
    EXPECT_THAT(Run({Add("a"), Add("b") + Add("a"), Add("c")}), ElementsAre(true, false, true));
    EXPECT_EQ(Added(), "a,c");
}

TEST_F(SharedCommit, WhenItFailsNobodyIsToldDone) {
    const std::string failsAtCommit =
        "PRAGMA defer_foreign_keys = ON; INSERT INTO claims VALUES ('nobody', '')";
    EXPECT_THAT(Run({Add("a"), failsAtCommit, Add("c")}), ElementsAre(false, false, false));
    EXPECT_EQ(Added(), "");
}

TEST_F(SharedCommit, AnErrorThatUndoesTheGroupFailsThoseBeforeItAndSparesThoseAfter) {
    const std::string undoesAll = "INSERT OR ROLLBACK INTO jobs VALUES ('a', 0)";
    EXPECT_THAT(Run({Add("a"), undoesAll, Add("c"), Add("d")}), ElementsAre(false, false, true, true));
    EXPECT_EQ(Added(), "c,d");
}

}  // namespace
