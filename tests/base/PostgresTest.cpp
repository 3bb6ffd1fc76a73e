/*
 * Checks the translation of SQL into the form Postgres takes, the error of a failed connection and
 * the patience of a retry. No running database is needed.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/Postgres.h"

namespace {

using testing::ElementsAre;

TEST(Postgres, TranslatesParametersAndTheReservedColumnNameOutsideLiteralsAndComments) {
    // Each pair is a statement and its translation. The bare column `user` is quoted while longer
    // names that contain it are not, and `::text` is a cast rather than a parameter.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT user FROM t WHERE user = :user", R"(SELECT "user" FROM t WHERE "user" = $1)"},
        {"WHERE ledger.user = players.user", R"(WHERE ledger."user" = players."user")"},
        {"SELECT current_user, users, username", "SELECT current_user, users, username"},
        {"SELECT 'user :x', \"user\", 'it''s :y' -- user :z\n, :w",
         "SELECT 'user :x', \"user\", 'it''s :y' -- user :z\n, $1"},
        {"SELECT /* :a user */ x::text, :b", "SELECT /* :a user */ x::text, $1"},
    };
    for (const auto& [sql, translated] : cases)
        EXPECT_EQ(base::Postgres::Translate(sql).Text, translated) << sql;
}

TEST(Postgres, NumbersEachParameterOnceInOrderOfAppearance) {
    // `:b` appears twice but keeps $1, and `:a_1` is a name of its own, not `:a` with a rest.
    const auto translation = base::Postgres::Translate("VALUES (:b, :a, :b, :a_1)");
    EXPECT_EQ(translation.Text, "VALUES ($1, $2, $1, $3)");
    EXPECT_THAT(translation.Parameters, ElementsAre(":b", ":a", ":a_1"));
}

TEST(Postgres, AnUnreachableDatabaseIsAnErrorThatDoesNotShowItsAddress) {
    try {
        // A host that starts with a slash means a socket folder, so this fails without any
        // network.
        base::Postgres("postgresql://pelvar:secret@/nowhere?host=/nonexistent");
        FAIL() << "connected";
    } catch (const base::SqlError& error) {
        EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("secret")));
    }
}

TEST(ConflictRetry, CountsItsPatienceFromTheFirstConflictNotFromTheStartOfTheWork) {
    using namespace std::chrono_literals;
    base::ConflictRetry retry(50ms);
    // A first attempt that took longer than all the patience is still tried again.
    std::this_thread::sleep_for(60ms);
    // The first call starts the 50 ms, so the 60 ms before it do not count; the 60 ms after it use
    // them up.
    EXPECT_TRUE(retry.Pause());
    EXPECT_TRUE(retry.Pause());
    std::this_thread::sleep_for(60ms);
    EXPECT_FALSE(retry.Pause());
}

}  // namespace
